/*
 * Checks how DateTime values are built, written as text, read back and moved through the calendar,
 * and how Clock supplies the current time from either the real clock or a fake one. The text cases
 * go through ToString, ToIsoString and ToShortDateString and back through Parse or TryParse, so
 * writer and reader must agree. The fake time is shared static state: SetFake or Advance turns it
 * on, and it stays until ClearFake.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

class ClockTest : public ::testing::Test {
protected:
    // Runs after each test, even one cut short by a failed ASSERT, so a fake time never leaks into
    // the next test in the same process.
    void TearDown() override { Clock::ClearFake(); }
};

TEST_F(ClockTest, FormatsTheStoredFormAndReadsItBack) {
    struct Case {
        DateTime value;
        std::string text;
    };
    // The 12-hour form is where mistakes hide: hour 0 prints as 12 AM and hour 12 as 12 PM, so
    // 0:30:05 becomes 12:30:05 AM. Month, day and hour carry no leading zero, while minutes and
    // seconds take two digits and the year four, which turns 987 into 0987.
    const std::vector<Case> cases = {
        {DateTime(2026, 12, 3, 16, 5, 9), "12/3/2026 4:05:09 PM"},
        {DateTime(2026, 1, 1, 0, 0, 0), "1/1/2026 12:00:00 AM"},  // midnight
        {DateTime(2026, 1, 1, 12, 0, 0), "1/1/2026 12:00:00 PM"}, // noon
        {DateTime(2026, 7, 14, 0, 30, 5), "7/14/2026 12:30:05 AM"},
        {DateTime(2026, 7, 14, 12, 59, 59), "7/14/2026 12:59:59 PM"},
        {DateTime(2026, 7, 14, 1, 0, 0), "7/14/2026 1:00:00 AM"},
        {DateTime(2026, 7, 14, 11, 59, 59), "7/14/2026 11:59:59 AM"},
        {DateTime(2026, 7, 14, 23, 59, 59), "7/14/2026 11:59:59 PM"},
        {DateTime(2024, 2, 29, 13, 0, 0), "2/29/2024 1:00:00 PM"},
        {DateTime(987, 10, 31, 9, 8, 7), "10/31/0987 9:08:07 AM"},
        {DateTime(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToString(), c.text);
        DateTime back;
        // ASSERT rather than EXPECT, since comparing the result means nothing once the parse has
        // failed.
        ASSERT_TRUE(DateTime::TryParse(c.text, back));
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(DateTime::Parse(c.value.ToIsoString()), c.value);
        // Text with a date alone reads as midnight, so the match is with Date() and not with the
        // full value.
        EXPECT_EQ(DateTime::Parse(c.value.ToShortDateString()), c.value.Date());
    }
    EXPECT_EQ(DateTime(2026, 12, 3, 16, 5, 9).ToShortDateString(), "12/3/2026");
    EXPECT_EQ(DateTime(2026, 12, 3, 16, 5, 9).ToIsoString(), "2026-12-03 16:05:09");
    // Milliseconds are not part of the text.
    EXPECT_EQ(DateTime::Parse(DateTime(2026, 5, 5, 5, 5, 5, 750).ToString()), DateTime(2026, 5, 5, 5, 5, 5));
}

TEST_F(ClockTest, AcceptsTheOtherCommonForms) {
    const DateTime expected(2026, 12, 3, 16, 5, 9);
    // Letter case, leading zeros, extra spaces and a missing space before PM do not matter. One
    // literal is split after \xA0 because a hex escape swallows every hex digit that follows, and
    // the 4 of the time would become part of it.
    const std::vector<std::string> texts = {
        "12/3/2026 4:05:09 PM",
        "12/03/2026 04:05:09 PM",
        "  12/3/2026   4:05:09 pm ",
        "12/3/2026 4:05:09PM",
        "12/3/2026 4:05:09\xE2\x80\xAFPM",
        "12/3/2026\xC2\xA0"
        "4:05:09 PM",
        "12/3/2026 16:05:09",
        "2026-12-03 16:05:09",
        "2026-12-03T16:05:09",
    };
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        EXPECT_EQ(DateTime::Parse(t), expected);
    }
    EXPECT_EQ(DateTime::Parse("12/3/2026"), DateTime(2026, 12, 3));
    EXPECT_EQ(DateTime::Parse("2026-12-03"), DateTime(2026, 12, 3));
    // Seconds may be left out and then count as zero.
    EXPECT_EQ(DateTime::Parse("12/3/2026 4:05 PM"), DateTime(2026, 12, 3, 16, 5, 0));
    EXPECT_EQ(DateTime::Parse("12/3/2026 12:05 AM"), DateTime(2026, 12, 3, 0, 5, 0));
}

TEST_F(ClockTest, MalformedTextFailsAndLeavesTheValueAlone) {
    // The reader is strict where the constructor is not: 13/1/2026 and 24:00:00 fail here instead
    // of rolling over. The year needs exactly four digits, an hour of 13 cannot go with PM, the
    // ISO form takes no PM, and a line break does not count as a space.
    const std::vector<std::string> bad = {
        "",
        "   ",
        "hello",
        "12/3/2026x",
        "13/1/2026",
        "0/1/2026",
        "2/29/2026",
        "4/31/2026",
        "12/3/26",
        "12/3/20260",
        "12//2026",
        "12/3/2026 4:05:09 XM",
        "12/3/2026 13:00:00 PM",
        "12/3/2026 4:60:00 PM",
        "12/3/2026 4:05:60 PM",
        "12/3/2026 24:00:00",
        "12/3/2026 4:05:09.5 PM",
        "12/3/2026 4:05:09 PM and more",
        "12/3/2026 4",
        "12/3/2026 4:",
        "1/1/0000 12:00:00 AM",
        "999999999999/1/2026",
        "2026-13-01 00:00:00",
        "2026-12-03 16:05:09 PM",
        "26-12-03",
        "12/3/2026\n4:05:09 PM",
    };
    for (const std::string& t : bad) {
        SCOPED_TRACE(t);
        // Every field differs from a default value, so an output that was reset or half written
        // before the failure would show up.
        DateTime out(2000, 1, 2, 3, 4, 5);
        EXPECT_FALSE(DateTime::TryParse(t, out));
        EXPECT_EQ(out, DateTime(2000, 1, 2, 3, 4, 5));
        EXPECT_FALSE(DateTime::Parse(t).has_value());
    }
}

TEST_F(ClockTest, DayArithmeticAcrossMonthYearAndLeapDays) {
    struct Case {
        DateTime from;
        double days;
        DateTime to;
    };
    // Century years are leap years only when divisible by 400, so 2000 has a February 29 and 1900
    // does not. The last case adds half a day to noon and must land on the next midnight.
    const std::vector<Case> cases = {
        {DateTime(2026, 1, 31), 1, DateTime(2026, 2, 1)},
        {DateTime(2026, 2, 28), 1, DateTime(2026, 3, 1)},
        {DateTime(2024, 2, 28), 1, DateTime(2024, 2, 29)},
        {DateTime(2026, 12, 31), 1, DateTime(2027, 1, 1)},
        {DateTime(2026, 3, 1), -1, DateTime(2026, 2, 28)},
        {DateTime(2000, 2, 28), 1, DateTime(2000, 2, 29)},
        {DateTime(1900, 2, 28), 1, DateTime(1900, 3, 1)},
        {DateTime(2026, 1, 1), 365, DateTime(2027, 1, 1)},
        {DateTime(2026, 1, 1, 12), 0.5, DateTime(2026, 1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " + " + std::to_string(c.days));
        EXPECT_EQ(c.from.AddDays(c.days), c.to);
        // Subtracting must give back the same step, including its sign and fraction.
        EXPECT_DOUBLE_EQ((c.to - c.from).TotalDays(), c.days);
        EXPECT_DOUBLE_EQ((c.to - c.from).TotalSeconds(), c.days * 86400);
    }
    // From January 31 it is 28 days to February 28 and one more to March 1, which makes 29.
    EXPECT_DOUBLE_EQ((DateTime(2026, 3, 1) - DateTime(2026, 1, 31)).TotalDays(), 29);
    // Earlier minus later is negative: 23:59 to 00:01 is two minutes, hence -120.
    EXPECT_DOUBLE_EQ((DateTime(2026, 1, 31, 23, 59) - DateTime(2026, 2, 1, 0, 1)).TotalSeconds(), -120);
    EXPECT_EQ(DateTime(2026, 2, 3, 18, 30, 15).Date(), DateTime(2026, 2, 3));
    EXPECT_DOUBLE_EQ(DateTime(2026, 2, 3, 18, 30, 15).TimeOfDay().TotalSeconds(), 18 * 3600 + 30 * 60 + 15);
    // Days of the week count from Sunday as 0, so Thursday is 4.
    EXPECT_EQ(DateTime(2026, 1, 1).DayOfWeek(), 4); // a Thursday
    EXPECT_EQ(DateTime(2024, 2, 29).DayOfWeek(), 4);
    EXPECT_EQ(DateTime(2026, 11, 29).DayOfWeek(), 0);

    DateTime t(2026, 12, 3, 16, 5, 9);
    EXPECT_EQ(t.Year(), 2026);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 3);
    EXPECT_EQ(t.Hour(), 16);
    EXPECT_EQ(t.Minute(), 5);
    EXPECT_EQ(t.Second(), 9);
    // 9 + 50 stays within the minute at 59, while 9 + 51 reaches 60 and carries into the minute.
    EXPECT_EQ(t.AddSeconds(50), DateTime(2026, 12, 3, 16, 5, 59));
    EXPECT_EQ(t.AddSeconds(51), DateTime(2026, 12, 3, 16, 6, 0));
    EXPECT_EQ(t.AddSeconds(0.25).Millisecond(), 250);
    EXPECT_LT(t, t.AddSeconds(1));
    EXPECT_GT(t, t.AddSeconds(-1));
    EXPECT_EQ(t + TimeSpan::FromDays(2) - TimeSpan::FromSeconds(1), DateTime(2026, 12, 5, 16, 5, 8));
}

TEST_F(ClockTest, FieldsRollOverAndExtremesAreClamped) {
    // The constructor carries out-of-range fields over: day 32 of January is February 1, and day 0
    // of March is the last day of February.
    EXPECT_EQ(DateTime(2026, 1, 32), DateTime(2026, 2, 1));
    EXPECT_EQ(DateTime(2026, 13, 1), DateTime(2027, 1, 1));
    EXPECT_EQ(DateTime(2026, 3, 0), DateTime(2026, 2, 28));
    EXPECT_EQ(DateTime(2026, 1, 1, 24, 0, 0), DateTime(2026, 1, 2));
    EXPECT_EQ(DateTime(2026, 1, 1, 0, 0, -1), DateTime(2025, 12, 31, 23, 59, 59));

    const DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.ToString(), "12/31/9999 11:59:59 PM");
    EXPECT_EQ(DateTime::MinValue(), DateTime());
    EXPECT_EQ(DateTime().ToString(), "1/1/0001 12:00:00 AM");
    // A step too large for the calendar stops at its end rather than wrapping round. NaN has no
    // direction to clamp towards, so it leaves the value unchanged.
    EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(1e300), max);
    EXPECT_EQ(DateTime(2026, 1, 1).AddDays(-1e300), DateTime::MinValue());
    EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(std::numeric_limits<double>::quiet_NaN()),
              DateTime(2026, 1, 1));
    EXPECT_EQ(DateTime(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX), max);
    EXPECT_EQ(DateTime(INT32_MIN, INT32_MIN, INT32_MIN), DateTime::MinValue());
    EXPECT_EQ(DateTime(2026, 1, 1) + TimeSpan::FromMilliseconds(INT64_MAX), max);

    EXPECT_TRUE(DateTime::IsValid(2024, 2, 29));
    EXPECT_FALSE(DateTime::IsValid(2023, 2, 29));
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    // A month outside 1 to 12 has zero days and is not rolled over as in the constructor.
    EXPECT_EQ(DateTime::DaysInMonth(2026, 13), 0);
}

TEST_F(ClockTest, FakeClockStandsStillUntilAdvanced) {
    const DateTime start(2026, 1, 31, 23, 59, 0);
    Clock::SetFake(start);
    EXPECT_TRUE(Clock::IsFake());
    EXPECT_EQ(Clock::Now(), start);
    // The second read proves that reading the fake does not move it.
    EXPECT_EQ(Clock::Now(), start);
    EXPECT_EQ(Clock::Today(), DateTime(2026, 1, 31));

    Clock::Advance(30);
    EXPECT_EQ(Clock::Now(), DateTime(2026, 1, 31, 23, 59, 30));
    // 23:59:30 plus 30.5 seconds is half a second past midnight on February 1. That half second
    // stays in the clock for the steps below.
    Clock::Advance(30.5);
    EXPECT_EQ(Clock::Today(), DateTime(2026, 2, 1)); // across midnight and the month
    EXPECT_DOUBLE_EQ((Clock::Now() - start).TotalSeconds(), 60.5);
    Clock::Advance(-3600);
    EXPECT_EQ(Clock::Today(), DateTime(2026, 1, 31));

    // A producer's clock: the start is stored as text, the elapsed time read against now.
    const std::string stored = Clock::Now().ToString();
    Clock::Advance(359);
    DateTime started;
    ASSERT_TRUE(DateTime::TryParse(stored, started));
    // The clock stood at 23:00:00.5 but the text says 23:00:00, so 359 seconds later the
    // difference is 359.5.
    EXPECT_NEAR((Clock::Now() - started).TotalSeconds(), 359.5,
                1e-9); // the stored text drops the half second

    // Daily collection: yesterday's midnight is one day before today's, wherever in the day we are.
    Clock::SetFake(DateTime(2026, 3, 1, 0, 0, 30));
    // Today() drops the 30 seconds before the day is taken off, so the stored text is an exact
    // midnight.
    const std::string lastLogin = Clock::Today().AddDays(-1).ToString();
    EXPECT_EQ(lastLogin, "2/28/2026 12:00:00 AM");
    DateTime last;
    ASSERT_TRUE(DateTime::TryParse(lastLogin, last));
    EXPECT_DOUBLE_EQ((Clock::Today() - last).TotalDays(), 1.0);
}

TEST_F(ClockTest, RealClockFollowsTheLocalTime) {
    Clock::ClearFake();
    EXPECT_FALSE(Clock::IsFake());
    const std::time_t before = std::time(nullptr);
    const DateTime now = Clock::Now();
    std::tm local{};
    ASSERT_NE(localtime_r(&before, &local), nullptr);
    // The tm struct counts years from 1900 and months from 0, hence the two corrections.
    const DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec);
    // The reference was taken first and in whole seconds, so now should not lie before it. The
    // five-second limit below leaves room for a slow machine.
    EXPECT_GE((now - expected).TotalSeconds(), 0.0);
    EXPECT_LT((now - expected).TotalSeconds(), 5.0);
    EXPECT_EQ(Clock::Today(), Clock::Now().Date());

    // Advancing the real clock freezes it at real now plus the step.
    Clock::Advance(3600);
    EXPECT_TRUE(Clock::IsFake());
    EXPECT_NEAR((Clock::Now() - expected).TotalSeconds(), 3600.0, 5.0);
}

} // namespace
} // namespace engine
