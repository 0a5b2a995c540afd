/*
 * Checks that a timer routine waits for a span of game time, calls back once, and ends with the
 * component that runs it.
 */
#include "game/economy/ATimer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

TEST(ATimerTest, TheCallbackRunsAfterScaledSecondsAndStoppingTheRunnerCancelsIt) {
    engine::testing::World world;
    auto* timer = world.Create("Timer")->AddComponent<ATimer>();
    EXPECT_EQ(ATimer::Instance(), timer);
    int calls = 0;
    engine::Routine routine = ATimer::TimerAsync(0.5f, [&calls] { ++calls; });
    world.Step(5);
    EXPECT_EQ(calls, 0) << "not running until started";
    timer->StartCoroutine(std::move(routine));
    engine::Time::timeScale = 2; // scaled time: 0.5 s of game time in 0.25 s
    // At double speed 0.2 s makes 0.4 s of game time, short of 0.5; the next 0.1 s brings it to
    // 0.6.
    world.StepSeconds(0.2f);
    EXPECT_EQ(calls, 0);
    world.StepSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    // The time scale is global, so it is set back for the timers below and for later tests.
    engine::Time::timeScale = 1;

    timer->StartCoroutine(ATimer::TimerAsync(0.2f, [&calls] { ++calls; }));
    timer->StartCoroutine(ATimer::TimerAsync(0.2f, {})); // no callback: just a wait
    engine::Destroy(timer->gameObject());
    // Longer than the 0.2 s wait, so a surviving timer would have fired.
    world.StepSeconds(0.5f);
    EXPECT_EQ(calls, 1) << "destroyed with its runner";
    EXPECT_EQ(ATimer::Instance(), nullptr);
}
