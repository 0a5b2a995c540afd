/*
 * Checks that a result carries either a value or an error message, and that breaking its
 * preconditions stops the program when assertions are on.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using engine::Result;

TEST(Result, HoldsAValueOrAMessage) {
    // A unique_ptr cannot be copied, so this compiles only if the value is moved in and value()
    // gives access that can be moved from.
    auto good = Result<std::unique_ptr<int>>::Ok(std::make_unique<int>(7));
    ASSERT_TRUE(good.ok());
    EXPECT_TRUE(static_cast<bool>(good));
    EXPECT_EQ(*good.value(), 7);
    EXPECT_TRUE(good.error().empty());
    std::unique_ptr<int> taken = std::move(good.value()); // move-only values move out
    EXPECT_EQ(*taken, 7);

    const auto bad = Result<int>::Fail("clip.json: curves[0].keys: expected a list of keys");
    EXPECT_FALSE(bad.ok());
    EXPECT_FALSE(static_cast<bool>(bad));
    EXPECT_EQ(bad.error(), "clip.json: curves[0].keys: expected a list of keys");

    EXPECT_TRUE(Result<void>::Ok().ok());
    const auto failed = Result<void>::Fail("the window cannot open");
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "the window cannot open");
}

TEST(Result, TakingTheValueOfAFailureOrFailingWithoutAMessageIsAProgrammerError) {
    if (!HB_ASSERTS_ON) GTEST_SKIP() << "assertions are compiled out of this build";
    // The threadsafe style re-runs the test binary for each death check instead of only forking,
    // which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)Result<int>::Fail("no").value(), "the value of a failed result");
    EXPECT_DEATH((void)Result<int>::Fail(""), "a failure says what went wrong");
}
