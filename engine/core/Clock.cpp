#include "engine/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

// Days from 1/1/1970 to the date in the proleptic Gregorian calendar (month 1..12, any day).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, std::int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

constexpr std::int64_t kEpochDays = DaysFromCivil(1, 1, 1); // day 0 of DateTime
constexpr std::int64_t kMaxMs = (DaysFromCivil(10000, 1, 1) - kEpochDays) * kMsPerDay - 1;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

std::int64_t ClampMs(std::int64_t ms) {
    return std::clamp<std::int64_t>(ms, 0, kMaxMs);
}

// Milliseconds in a double amount of some unit, limited to what any date difference can need.
std::int64_t RoundMs(double amount, double msPerUnit) {
    double ms = amount * msPerUnit;
    if (std::isnan(ms)) return 0;
    const double limit = 2.0 * static_cast<double>(kMaxMs);
    return static_cast<std::int64_t>(std::llround(std::clamp(ms, -limit, limit)));
}

// Reads one date-time text; the grammar is small enough for a hand-written cursor.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    bool AtEnd() const { return i_ == s_.size(); }
    bool Peek(char c) const { return i_ < s_.size() && s_[i_] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++i_;
        return true;
    }
    // One or more spaces.
    bool Spaces() {
        size_t start = i_;
        while (Peek(' '))
            ++i_;
        return i_ > start;
    }
    // A number of minDigits..maxDigits digits, not followed by another digit.
    bool Number(int minDigits, int maxDigits, int& value, int* digitsRead = nullptr) {
        int n = 0;
        int v = 0;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
            if (n == maxDigits) return false;
            v = v * 10 + (s_[i_] - '0');
            ++n;
            ++i_;
        }
        if (n < minDigits) return false;
        value = v;
        if (digitsRead) *digitsRead = n;
        return true;
    }
    // "AM" or "PM" in any letter case: 0 for AM, 12 for PM, -1 when neither.
    int Meridiem() {
        if (s_.size() - i_ < 2) return -1;
        char c0 = static_cast<char>(s_[i_] | 0x20);
        char c1 = static_cast<char>(s_[i_ + 1] | 0x20);
        if (c1 != 'm' || (c0 != 'a' && c0 != 'p')) return -1;
        i_ += 2;
        return c0 == 'a' ? 0 : 12;
    }

private:
    std::string_view s_;
    size_t i_ = 0;
};

// Spaces of any kind (including the no-break spaces some systems put before AM/PM) become plain
// spaces; the ends are trimmed.
std::string NormaliseSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 3) == "\xE2\x80\xAF") {
            out += ' ';
            i += 2;
        } else if (text.substr(i, 2) == "\xC2\xA0") {
            out += ' ';
            i += 1;
        } else if (text[i] == '\t') {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::optional<DateTime>& FakeNow() {
    static std::optional<DateTime> fake;
    return fake;
}

DateTime RealNow() {
    using namespace std::chrono;
    const std::int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(ms, 1000));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return DateTime();
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    std::min(local.tm_sec, 59), static_cast<int>(ms - FloorDiv(ms, 1000) * 1000));
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(RoundMs(seconds, kMsPerSecond));
}

TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(RoundMs(days, kMsPerDay));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const std::int64_t months = static_cast<std::int64_t>(month) - 1;
    const std::int64_t y = std::clamp<std::int64_t>(year + FloorDiv(months, 12), -100000, 100000);
    const int m = static_cast<int>(months - FloorDiv(months, 12) * 12) + 1;
    const std::int64_t days = DaysFromCivil(y, m, 1) + (static_cast<std::int64_t>(day) - 1) - kEpochDays;
    ms_ = ClampMs(days * kMsPerDay + hour * kMsPerHour + minute * kMsPerMinute + second * kMsPerSecond +
                  millisecond);
}

DateTime DateTime::FromMilliseconds(std::int64_t ms) {
    DateTime t;
    t.ms_ = ClampMs(ms);
    return t;
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

DateTime DateTime::MinValue() {
    return FromMilliseconds(0);
}

DateTime DateTime::MaxValue() {
    return FromMilliseconds(kMaxMs);
}

int DateTime::Year() const {
    return CivilFromDays(ms_ / kMsPerDay + kEpochDays).year;
}
int DateTime::Month() const {
    return CivilFromDays(ms_ / kMsPerDay + kEpochDays).month;
}
int DateTime::Day() const {
    return CivilFromDays(ms_ / kMsPerDay + kEpochDays).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ms_ % kMsPerDay / kMsPerHour);
}
int DateTime::Minute() const {
    return static_cast<int>(ms_ % kMsPerHour / kMsPerMinute);
}
int DateTime::Second() const {
    return static_cast<int>(ms_ % kMsPerMinute / kMsPerSecond);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ms_ % kMsPerSecond);
}

int DateTime::DayOfWeek() const {
    const std::int64_t z = ms_ / kMsPerDay + kEpochDays; // days since Thursday 1/1/1970
    return static_cast<int>(((z + 4) % 7 + 7) % 7);
}

DateTime DateTime::Date() const {
    return FromMilliseconds(ms_ - ms_ % kMsPerDay);
}

TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan::FromMilliseconds(ms_ % kMsPerDay);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return FromMilliseconds(ms_ + RoundMs(seconds, kMsPerSecond));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return FromMilliseconds(ms_ + RoundMs(minutes, kMsPerMinute));
}
DateTime DateTime::AddHours(double hours) const {
    return FromMilliseconds(ms_ + RoundMs(hours, kMsPerHour));
}
DateTime DateTime::AddDays(double days) const {
    return FromMilliseconds(ms_ + RoundMs(days, kMsPerDay));
}

DateTime DateTime::Add(TimeSpan span) const {
    const std::int64_t delta = std::clamp<std::int64_t>(span.TotalMilliseconds(), -2 * kMaxMs, 2 * kMaxMs);
    return FromMilliseconds(ms_ + delta);
}

std::string DateTime::ToString() const {
    const int h = Hour();
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", Month(), Day(), Year(), h12, Minute(),
                  Second(), h < 12 ? "AM" : "PM");
    return buf;
}

std::string DateTime::ToShortDateString() const {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%d/%d/%04d", Month(), Day(), Year());
    return buf;
}

std::string DateTime::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const std::string normalised = NormaliseSpaces(text);
    Reader r(normalised);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int first = 0, firstDigits = 0;
    if (!r.Number(1, 4, first, &firstDigits)) return std::nullopt;

    bool iso = false;
    if (r.Take('/')) { // M/d/yyyy
        month = first;
        if (firstDigits > 2 || !r.Number(1, 2, day) || !r.Take('/') || !r.Number(4, 4, year))
            return std::nullopt;
    } else if (firstDigits == 4 && r.Take('-')) { // yyyy-MM-dd
        iso = true;
        year = first;
        if (!r.Number(1, 2, month) || !r.Take('-') || !r.Number(1, 2, day)) return std::nullopt;
    } else {
        return std::nullopt;
    }

    if (!r.AtEnd()) {
        if (!r.Spaces() && !(iso && r.Take('T'))) return std::nullopt;
        if (!r.Number(1, 2, hour) || !r.Take(':') || !r.Number(1, 2, minute)) return std::nullopt;
        if (r.Take(':') && !r.Number(1, 2, second)) return std::nullopt;
        if (!iso && !r.AtEnd()) {
            r.Spaces();
            const int meridiem = r.Meridiem();
            if (meridiem < 0 || hour > 12) return std::nullopt;
            hour = hour % 12 + meridiem; // 12 AM is midnight, 12 PM is noon
        }
        if (!r.AtEnd()) return std::nullopt;
    }
    if (!IsValid(year, month, day, hour, minute, second)) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second);
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
    std::optional<DateTime> t = Parse(text);
    if (!t) return false;
    out = *t;
    return true;
}

DateTime Clock::Now() {
    const std::optional<DateTime>& fake = FakeNow();
    return fake ? *fake : RealNow();
}

DateTime Clock::Today() {
    return Now().Date();
}

void Clock::SetFake(const DateTime& now) {
    FakeNow() = now;
}

void Clock::Advance(double seconds) {
    FakeNow() = Now().AddSeconds(seconds);
}

void Clock::ClearFake() {
    FakeNow().reset();
}

bool Clock::IsFake() {
    return FakeNow().has_value();
}

} // namespace engine
