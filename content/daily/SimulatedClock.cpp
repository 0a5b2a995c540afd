/*
 * Keeps the engine's fake clock in step with frame time and moves it forward on demand.
 * AfterUpdate first applies any pending jump, then sets the clock to a base time plus the frame
 * seconds summed since that base. JumpClock tells the listener, then queues the jump on the
 * installed clock or, when there is none, advances the engine clock directly. The option parsers
 * write to the options only once the text has proved valid.
 */
#include "content/daily/SimulatedClock.h"

#include "engine/core/Time.h"

#include <charconv>
#include <cmath>

namespace content {

namespace {

SimulatedClock*& InstalledClock() {
    static SimulatedClock* clock = nullptr;
    return clock;
}

std::function<void(double)>& JumpListener() {
    static std::function<void(double)> listener;
    return listener;
}

} // namespace

SimulatedClock::SimulatedClock(engine::Runtime& runtime, const engine::DateTime& start)
    : runtime_(runtime), base_(start), shown_(start) {
    engine::Clock::SetFake(start);
    runtime_.AddSystem(this);
    InstalledClock() = this;
}

// Clears the slot only while it still holds this clock, so a clock installed later stays
// registered.
SimulatedClock::~SimulatedClock() {
    runtime_.RemoveSystem(this);
    if (InstalledClock() == this) InstalledClock() = nullptr;
}

SimulatedClock* SimulatedClock::Installed() {
    return InstalledClock();
}

void SimulatedClock::AfterUpdate() {
    // Must run before the comparison below: the jump makes the clock differ from shown_, which
    // restarts base_ and elapsed_ from the new time.
    if (pending_ > 0) engine::Clock::Advance(pending_);
    pending_ = 0;
    if (engine::Clock::Now() != shown_) { // moved by someone else (a jump after a level): go on from there
        base_ = engine::Clock::Now();
        elapsed_ = 0;
    }
    elapsed_ += static_cast<double>(engine::Time::unscaledDeltaTime());
    shown_ = base_.AddSeconds(elapsed_);
    engine::Clock::SetFake(shown_);
}

ClockOptions& RunClock() {
    static ClockOptions options;
    return options;
}

bool ParseStartTime(std::string_view text, ClockOptions& options, std::string& error) {
    engine::DateTime start;
    if (!engine::DateTime::TryParse(text, start)) {
        error = "--start-time needs a local date and time like \"12/1/2026 9:00:00 AM\", got '" +
                std::string(text) + "'";
        return false;
    }
    options.simulated = true;
    options.start = start;
    return true;
}

bool ParseHoursPerLevel(std::string_view text, ClockOptions& options, std::string& error) {
    double hours = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), hours);
    // The pointer test rejects trailing text such as "5h"; the finite test rejects "inf" and
    // "nan", which from_chars accepts.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(hours) ||
        hours < 0 || hours > 24.0 * 365 * 100) {
        error = "--hours-per-level needs a number of hours from 0 to 876000, got '" + std::string(text) + "'";
        return false;
    }
    options.hoursPerLevel = hours;
    return true;
}

void AdvanceClockAfterLevel() {
    const double hours = RunClock().hoursPerLevel;
    if (hours <= 0) return;
    // 1.5 hours become a jump of 5400 seconds.
    JumpClock(hours * 3600.0);
}

void JumpClock(double seconds) {
    if (JumpListener()) JumpListener()(seconds);
    if (SimulatedClock* clock = SimulatedClock::Installed())
        clock->Jump(seconds);
    else
        engine::Clock::Advance(seconds);
}

void SetClockJumpListener(std::function<void(double seconds)> listener) {
    JumpListener() = std::move(listener);
}

} // namespace content
