/*
 * Checks that LogErrorOnce logs a key a single time within one runtime and that a fresh World
 * starts the count again.
 */
#include "engine/core/Debug.h"

#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Debug;

TEST(Debug, AnErrorReportedOnceIsLoggedOncePerRuntime) {
    Debug::Capture capture;
    auto world = std::make_unique<engine::testing::World>();
    for (int i = 0; i < 3; ++i) {
        Debug::LogErrorOnce("fault.a", "fault A");
        Debug::LogErrorOnce("fault.b", "fault B");
    }
    // The capture outlives both worlds, so its counts add up: one entry from three rounds here,
    // two after the restart.
    EXPECT_EQ(capture.Count("fault A"), 1);
    EXPECT_EQ(capture.Count("fault B"), 1) << "each key has its own once";
    world.reset();
    world = std::make_unique<engine::testing::World>();
    Debug::LogErrorOnce("fault.a", "fault A");
    EXPECT_EQ(capture.Count("fault A"), 2) << "a new run reports again";
    ASSERT_FALSE(capture.Entries().empty());
    EXPECT_EQ(capture.Entries().back().level, engine::LogLevel::Error);
}
