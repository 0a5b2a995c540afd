#pragma once

namespace engine {

/// Chooses the rate of a windowed game's next frame. The game's own target holds while the player
/// has given input in the last few seconds and while anything in the scene moves; a screen left
/// alone on which only the UI's own loops change (a breathing button, a glow) drops to a slower
/// rate, and the first input or movement brings the full rate back for the very next frame.
/// Frames whose picture did not change are not drawn at all (see Renderer), whatever the rate.
class FramePacer {
public:
    /// Seconds without input before a still screen slows down.
    static constexpr double kIdleAfterSeconds = 3.0;
    /// Frames per second of a still screen left alone.
    static constexpr int kIdleFrameRate = 15;

    /// Notes a frame that ended at `now` (seconds on any steady clock): whether input arrived
    /// during it and whether its scene moved. Returns the frame rate for the next frame: the
    /// target (0 or less: as fast as it goes), or kIdleFrameRate when the screen is left alone and
    /// that is slower.
    int Next(double now, bool input, bool sceneMoved, int targetFrameRate) {
        if (!started_ || input) lastInput_ = now;
        started_ = true;
        const bool idle = !sceneMoved && now - lastInput_ >= kIdleAfterSeconds;
        if (!idle || (targetFrameRate > 0 && targetFrameRate <= kIdleFrameRate)) return targetFrameRate;
        return kIdleFrameRate;
    }

private:
    bool started_ = false;
    double lastInput_ = 0;
};

} // namespace engine
