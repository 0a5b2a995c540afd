#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A length of time, to the millisecond; negative when the later moment comes first.
class TimeSpan {
public:
    /// No time.
    constexpr TimeSpan() = default;

    /// A span of whole milliseconds.
    static constexpr TimeSpan FromMilliseconds(std::int64_t ms) { return TimeSpan(ms); }
    /// A span of seconds, rounded to the millisecond.
    static TimeSpan FromSeconds(double seconds);
    /// A span of days, rounded to the millisecond.
    static TimeSpan FromDays(double days);

    /// The span in milliseconds.
    constexpr std::int64_t TotalMilliseconds() const { return ms_; }
    /// The span in seconds, fractions included.
    constexpr double TotalSeconds() const { return static_cast<double>(ms_) / 1000.0; }
    /// The span in minutes, fractions included.
    constexpr double TotalMinutes() const { return static_cast<double>(ms_) / 60000.0; }
    /// The span in hours, fractions included.
    constexpr double TotalHours() const { return static_cast<double>(ms_) / 3600000.0; }
    /// The span in days, fractions included.
    constexpr double TotalDays() const { return static_cast<double>(ms_) / 86400000.0; }

    /// Sum of two spans.
    friend constexpr TimeSpan operator+(TimeSpan x, TimeSpan y) { return TimeSpan(x.ms_ + y.ms_); }
    /// Difference of two spans.
    friend constexpr TimeSpan operator-(TimeSpan x, TimeSpan y) { return TimeSpan(x.ms_ - y.ms_); }
    /// The span reversed.
    friend constexpr TimeSpan operator-(TimeSpan x) { return TimeSpan(-x.ms_); }
    /// Order by length.
    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;

private:
    constexpr explicit TimeSpan(std::int64_t ms) : ms_(ms) {}
    std::int64_t ms_ = 0;
};

/// A local calendar date and time of day, to the millisecond, between 1/1/0001 and 12/31/9999.
/// It carries no time zone: differences are plain wall-clock differences, so two local midnights
/// are always a whole number of days apart.
class DateTime {
public:
    /// Midnight of 1 January of year 1.
    constexpr DateTime() = default;
    /// A date and time from its fields. Fields out of range roll over (day 32 of January is
    /// 1 February; hour 24 is the next midnight); results beyond the supported years are clamped.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    /// Whether the fields name a real date and time (no rolling over needed).
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    /// Whether the year has 29 February.
    static bool IsLeapYear(int year);
    /// Days in the month of the year (0 for a month outside 1..12).
    static int DaysInMonth(int year, int month);
    /// The earliest supported moment.
    static DateTime MinValue();
    /// The latest supported moment.
    static DateTime MaxValue();

    /// Year, 1..9999.
    int Year() const;
    /// Month, 1..12.
    int Month() const;
    /// Day of the month, 1..31.
    int Day() const;
    /// Hour of the day, 0..23.
    int Hour() const;
    /// Minute of the hour, 0..59.
    int Minute() const;
    /// Second of the minute, 0..59.
    int Second() const;
    /// Millisecond of the second, 0..999.
    int Millisecond() const;
    /// Day of the week, 0 Sunday .. 6 Saturday.
    int DayOfWeek() const;
    /// Midnight at the start of the same day.
    DateTime Date() const;
    /// Time since the day's midnight.
    TimeSpan TimeOfDay() const;

    /// This moment moved by seconds (rounded to the millisecond; negative goes back).
    DateTime AddSeconds(double seconds) const;
    /// This moment moved by minutes.
    DateTime AddMinutes(double minutes) const;
    /// This moment moved by hours.
    DateTime AddHours(double hours) const;
    /// This moment moved by days (fractions are parts of a day).
    DateTime AddDays(double days) const;
    /// This moment moved by a span.
    DateTime Add(TimeSpan span) const;

    /// The stored text form, "M/d/yyyy h:mm:ss tt" (e.g. "12/3/2026 4:05:09 PM").
    std::string ToString() const;
    /// The date alone, "M/d/yyyy" (e.g. "12/3/2026").
    std::string ToShortDateString() const;
    /// The sortable 24-hour form "yyyy-MM-dd HH:mm:ss".
    std::string ToIsoString() const;

    /// Reads "M/d/yyyy h:mm:ss tt" (seconds optional, 24-hour without AM/PM), the date alone
    /// "M/d/yyyy" (midnight), or "yyyy-MM-dd[ HH:mm[:ss]]"; false, with out unchanged, otherwise.
    static bool TryParse(std::string_view text, DateTime& out);
    /// The same reading as TryParse; empty when the text is not a date.
    static std::optional<DateTime> Parse(std::string_view text);

    /// This moment moved forward by a span.
    friend DateTime operator+(const DateTime& t, TimeSpan span) { return t.Add(span); }
    /// This moment moved back by a span.
    friend DateTime operator-(const DateTime& t, TimeSpan span) { return t.Add(-span); }
    /// The time from b to a (negative when a is earlier).
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) {
        return TimeSpan::FromMilliseconds(a.ms_ - b.ms_);
    }
    /// Chronological order.
    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    static DateTime FromMilliseconds(std::int64_t ms);
    std::int64_t ms_ = 0; // since midnight of 1/1/0001
};

/// The device's local wall clock. Tests install a fake clock that only moves when told to.
class Clock {
public:
    /// The local date and time now (the fake one while installed).
    static DateTime Now();
    /// Local midnight of today (of the fake clock while installed).
    static DateTime Today();

    /// Freezes the clock at a moment until ClearFake.
    static void SetFake(const DateTime& now);
    /// Moves the clock by seconds; on the real clock it first freezes at the real now.
    static void Advance(double seconds);
    /// Goes back to the real clock.
    static void ClearFake();
    /// Whether a fake clock is installed.
    static bool IsFake();
};

} // namespace engine
