#pragma once

// Recording a run to a replay file, and playing one back, by hooking the two places where the
// outside reaches a run: the input events of each frame and each frame's time.

#include "engine/core/Result.h"
#include "engine/platform/Replay.h"

#include <cstddef>
#include <fstream>
#include <functional>
#include <string>

namespace engine {

class GameLoop;

/// Writes a run as it happens: the header at the start, then each frame's input events, each
/// frame's time (when the step is not fixed) and the clock's jumps, and the stored settings at the end.
class ReplayRecorder {
public:
    ReplayRecorder() = default;
    /// Stops recording (without the end line when Finish was not called).
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Creates the file, writes the header and hooks into the input and the loop's frames.
    Result<void> Start(const std::string& path, const ReplayHeader& header, GameLoop& loop);
    /// Records a jump of the wall clock at the current frame.
    void ClockJump(double seconds);
    /// Writes the end line with the stored settings now and closes the file.
    Result<void> Finish();

private:
    void Write(const ReplayEntry& entry);
    void Stop();

    std::ofstream out_;
    std::string path_;
    GameLoop* loop_ = nullptr;
    long long frame_ = 0;   // the frame being run
    long long stepped_ = 0; // frames the game has stepped
    bool fixedStep_ = true;
    bool failed_ = false;
};

/// Plays a replay back: hands each frame its recorded input events (live input is dropped), its
/// recorded time and its clock jumps, and stops the run after the recorded last frame.
class ReplayPlayer {
public:
    ReplayPlayer() = default;
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// Hooks into the input and the loop's frames; `clockJump` moves the wall clock.
    void Start(Replay replay, GameLoop& loop, std::function<void(double seconds)> clockJump);
    /// Frames a replay runs: as many as the recorded run had (up to its last entry when it has no end).
    static long long FramesOf(const Replay& replay);
    /// Whether the stored settings now are the recorded end ones; false with the first difference
    /// (or a note that the file has no end to compare with).
    Result<void> CheckEnd() const;

private:
    void Stop();

    Replay replay_;
    GameLoop* loop_ = nullptr;
    std::function<void(double)> clockJump_;
    std::size_t next_ = 0;
    long long frame_ = 0;
};

} // namespace engine
