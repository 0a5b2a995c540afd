/*
 * Checks that pulses sent to the null haptics device are recorded in order and clamped, so a test
 * can read back what was asked for.
 */
#include "engine/platform/Haptics.h"

#include "engine/testing/World.h"

#include <gtest/gtest.h>

using engine::Haptics;

TEST(HapticsTest, NullDeviceRecordsEveryPulseClamped) {
    engine::testing::World world; // headless: no rumble device is opened
    Haptics::UseNullDevice();
    Haptics::ClearRecorded();
    EXPECT_TRUE(Haptics::isNull());
    Haptics::Pulse(0.5f, 60);
    // Both values are out of range: strength 3.0 is recorded as 1 and -5 ms as 0.
    Haptics::Pulse(3.0f, -5);
    ASSERT_EQ(Haptics::Recorded().size(), 2u);
    EXPECT_FLOAT_EQ(Haptics::Recorded()[0].strength, 0.5f);
    EXPECT_EQ(Haptics::Recorded()[0].milliseconds, 60);
    EXPECT_FLOAT_EQ(Haptics::Recorded()[1].strength, 1.0f);
    EXPECT_EQ(Haptics::Recorded()[1].milliseconds, 0);
    Haptics::ClearRecorded();
    EXPECT_TRUE(Haptics::Recorded().empty());
}
