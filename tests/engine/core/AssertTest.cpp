/*
 * Checks that HB_ASSERT is silent when its condition holds, and that a broken one ends the process
 * with the place and the message. The engine's own invariants are then broken one at a time in
 * child processes, and their output is matched.
 */
#include "engine/core/Assert.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {
struct NotAnObject {
    virtual ~NotAnObject() = default;
};
} // namespace

TEST(Assert, APassingCheckDoesNothing) {
    int evaluated = 0;
    // The condition has a side effect on purpose: it runs once with assertions on and not at all
    // with them off.
    HB_ASSERT(++evaluated == 1, "evaluated once");
    EXPECT_EQ(evaluated, HB_ASSERTS_ON ? 1 : 0);
}

TEST(Assert, ABrokenInvariantAbortsNamingThePlaceAndTheMessage) {
    if (!HB_ASSERTS_ON) GTEST_SKIP() << "assertions are compiled out of this build";
    // This style runs the death test in a freshly started process, so threads already running here
    // cannot disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(HB_ASSERT(1 + 1 == 3, "arithmetic holds"),
                 "AssertTest.cpp:[0-9]+: assertion failed: arithmetic holds");
    struct Case {
        const char* what;
        void (*call)();
        const char* message;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointers in Case.
    const Case cases[] = {
        {"EndBuild without BeginBuild",
         [] {
             engine::testing::World world;
             world.runtime().EndBuild();
         },
         "EndBuild without a matching BeginBuild"},
        {"BuildScope with no engine", [] { engine::BuildScope scope; },
         "a BuildScope needs a running engine"},
        {"Ref to something that is not an engine object",
         [] {
             NotAnObject plain;
             engine::Ref<NotAnObject> ref(&plain);
         },
         "a Ref points at engine objects only"},
    };
    for (const Case& c : cases)
        EXPECT_DEATH(c.call(), c.message) << c.what;
}
