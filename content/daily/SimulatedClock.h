#pragma once

// The simulated wall clock of headless runs: it starts at a given local date and time and moves with
// the game's unscaled frame time (fixed headless), so seeded runs that use the vault and the daily
// rewards repeat exactly; automated play can also jump it forward after each level.

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

#include <functional>
#include <string>
#include <string_view>

namespace content {

/// Moves the engine's fake clock by each frame's unscaled time while installed.
class SimulatedClock : public engine::System {
public:
    /// Installs the fake clock at `start` and hooks into the runtime's frames.
    SimulatedClock(engine::Runtime& runtime, const engine::DateTime& start);
    ~SimulatedClock() override;
    SimulatedClock(const SimulatedClock&) = delete;
    SimulatedClock& operator=(const SimulatedClock&) = delete;

    void AfterUpdate() override;

    /// Jumps the clock forward by `seconds` at the end of this frame's updates (a replay moves it
    /// at the same point of the same frame as the recorded run did).
    void Jump(double seconds) { pending_ += seconds; }
    /// The clock installed in the running game (null when the real clock runs).
    static SimulatedClock* Installed();

private:
    engine::Runtime& runtime_;
    engine::DateTime base_;  // the clock at the last jump
    double elapsed_ = 0;     // seconds of frames since then (kept exact: frames are not whole milliseconds)
    engine::DateTime shown_; // what this clock last set
    double pending_ = 0;     // seconds to jump at the next AfterUpdate
};

/// How the clock was asked to run (from the command line).
struct ClockOptions {
    /// Whether a start time was given.
    bool simulated = false;
    /// The start of the simulated clock.
    engine::DateTime start;
    /// Hours the clock jumps forward after each level of automated play (0: none).
    double hoursPerLevel = 0;
};

/// The clock options of this run.
ClockOptions& RunClock();

/// Reads `--start-time` text ("12/1/2026 9:00:00 AM"); false with a message when it is not a date.
bool ParseStartTime(std::string_view text, ClockOptions& options, std::string& error);
/// Reads `--hours-per-level` text (a number of hours, 0 or more); false with a message otherwise.
bool ParseHoursPerLevel(std::string_view text, ClockOptions& options, std::string& error);

/// Jumps the clock forward by the configured hours after a level of automated play (a simulated
/// clock is started at the real now first when none runs). Nothing when the hours are 0.
void AdvanceClockAfterLevel();
/// Jumps the wall clock forward: through the installed simulated clock (see SimulatedClock::Jump),
/// else at once. Tells the listener (a replay being recorded) first.
void JumpClock(double seconds);
/// Called with the seconds of every JumpClock (an empty one removes it).
void SetClockJumpListener(std::function<void(double seconds)> listener);

} // namespace content
