/*
 * Covers the simulated clock from its text options to its effect on Clock::Now. Parsing fills a
 * ClockOptions value or leaves it alone and explains the refusal. The running clock moves with the
 * world's frames and can jump some hours after a level, at the end of the next frame.
 */
#include "content/daily/SimulatedClock.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using engine::Clock;
using engine::DateTime;

TEST(SimulatedClockTest, ReadsTheStartTimeAndHoursAndRefusesOtherText) {
    content::ClockOptions options;
    std::string error;
    EXPECT_TRUE(content::ParseStartTime("12/1/2026 9:00:00 AM", options, error));
    EXPECT_TRUE(options.simulated);
    EXPECT_EQ(options.start, DateTime(2026, 12, 1, 9, 0, 0));
    EXPECT_TRUE(content::ParseHoursPerLevel("2.5", options, error));
    EXPECT_DOUBLE_EQ(options.hoursPerLevel, 2.5);

    for (const char* bad : {"", "tomorrow", "13/1/2026 9:00:00 AM", "12/1/2026 25:00"}) {
        // Fresh options for every bad text show that a refused value leaves nothing half set.
        content::ClockOptions untouched;
        EXPECT_FALSE(content::ParseStartTime(bad, untouched, error)) << bad;
        EXPECT_FALSE(untouched.simulated);
        EXPECT_NE(error.find("--start-time"), std::string::npos);
    }
    for (const char* bad : {"", "-1", "two", "1e9", "nan", "3h"}) {
        content::ClockOptions untouched;
        EXPECT_FALSE(content::ParseHoursPerLevel(bad, untouched, error)) << bad;
        EXPECT_EQ(untouched.hoursPerLevel, 0);
    }
}

TEST(SimulatedClockTest, MovesWithTheFramesAndJumpsAfterALevel) {
    engine::testing::World world;
    {
        content::SimulatedClock clock(world.runtime(), DateTime(2026, 12, 1, 23, 59, 0));
        // 5400 frames at 60 per second take 23:59:00 to 00:00:30 on the next day.
        world.Step(60 * 90); // ninety seconds of frames
        EXPECT_EQ(Clock::Now().Date(), DateTime(2026, 12, 2));
        EXPECT_NEAR((Clock::Now() - DateTime(2026, 12, 1, 23, 59, 0)).TotalSeconds(), 90, 0.05);

        content::RunClock().hoursPerLevel = 3;
        const DateTime before = Clock::Now();
        content::AdvanceClockAfterLevel();
        EXPECT_EQ(Clock::Now(), before) << "the jump waits for the end of the frame's updates";
        world.Step(1);
        // The frame that applies the jump also adds its own 1/60 s, so three hours become
        // 10800.017 s.
        EXPECT_NEAR((Clock::Now() - before).TotalSeconds(), 3 * 3600 + 1.0 / 60, 0.002);
        content::RunClock().hoursPerLevel = 0;
        content::AdvanceClockAfterLevel();
        world.Step(1);
        EXPECT_NEAR((Clock::Now() - before).TotalSeconds(), 3 * 3600 + 2.0 / 60, 0.002) << "0 hours: no jump";
    }
    // The inner scope has ended and destroyed the clock, so the frames that follow no longer move
    // the time.
    const DateTime stopped = Clock::Now();
    world.Step(60);
    EXPECT_EQ(Clock::Now(), stopped) << "the clock stops moving once the simulation is gone";
}
