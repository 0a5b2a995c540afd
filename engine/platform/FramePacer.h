#pragma once

namespace engine {

/// Chooses the rate of a windowed game's next frame. The game's own target holds while the player
/// has given input in the last few seconds and while anything in the scene moves; a screen left
/// alone on which only the UI's own loops change (a breathing button, a glow) drops to a slower
/// rate, and the first input or movement brings the full rate back for the very next frame. A
/// screen whose scene moves only in gentle loops (it says so with a resting rate, as the menu does)
/// drops to that rate when left alone, though its scene moves; input restores the target at once.
/// Frames whose picture did not change are not drawn at all (see Renderer), whatever the rate.
class FramePacer {
public:
    /// Seconds without input before a still screen slows down.
    static constexpr double kIdleAfterSeconds = 3.0;
    /// Frames per second of a still screen left alone.
    static constexpr int kIdleFrameRate = 15;

    /// Notes a frame that ended at `now` (seconds on any steady clock): whether input arrived
    /// during it and whether its scene moved. Returns the frame rate for the next frame: the
    /// target (0 or less: as fast as it goes), or, when the screen is left alone and that is
    /// slower, kIdleFrameRate (the scene still) or the resting rate (the scene moving; 0: none).
    int Next(double now, bool input, bool sceneMoved, int targetFrameRate, int restingFrameRate = 0) {
        if (!started_ || input) lastInput_ = now;
        started_ = true;
        if (now - lastInput_ < kIdleAfterSeconds) return targetFrameRate;
        const int slower = sceneMoved ? restingFrameRate : kIdleFrameRate;
        if (slower <= 0 || (targetFrameRate > 0 && targetFrameRate <= slower)) return targetFrameRate;
        return slower;
    }

private:
    bool started_ = false;
    double lastInput_ = 0;
};

} // namespace engine
