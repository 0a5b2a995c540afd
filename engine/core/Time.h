#pragma once

namespace engine {

/// Frame time of the running engine.
class Time {
public:
    /// Scaled length of this frame in seconds (the unscaled frame is capped at maximumDeltaTime).
    static float deltaTime() { return deltaTime_; }
    /// Unscaled length of this frame in seconds (capped).
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    /// Scaled seconds since the run began.
    static float time() { return static_cast<float>(time_); }
    /// Scaled seconds since the run began, in full precision.
    static double timeAsDouble() { return time_; }
    /// Unscaled seconds since the run began.
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    /// Unscaled seconds since the run began, in full precision.
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    /// Frames begun since the run began (the first frame is 1).
    static long long frameCount() { return frameCount_; }
    /// Length of one physics step in seconds of scaled time.
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    /// Sets the length of one physics step.
    static void SetFixedDeltaTime(float v) { fixedDeltaTime_ = v; }
    /// Longest frame the game sees; longer frames are slowed down.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    /// Speed of game time: 1 normal, 0 frozen.
    static inline float timeScale = 1.0f;

    /// Puts the clock back to zero (start of a run or of a test world).
    static void Reset();
    /// Advances the clock by one frame (called by the runtime at the start of each frame).
    static void BeginFrame(float unscaledDelta);
    /// Inside a physics step, deltaTime reads as the step length.
    static void EnterFixedStep(bool inside);

private:
    static inline float deltaTime_ = 0;
    static inline float frameDeltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline long long frameCount_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
};

/// Application-wide settings.
class Application {
public:
    /// Frames per second the windowed loop aims for.
    static inline int targetFrameRate = 60;
    /// Frames per second a windowed screen left alone may drop to while its scene still moves in
    /// gentle loops (a menu's glow sweeping its backdrop); 0: a moving scene keeps the target, as a
    /// fight does. Each scene load puts it back to 0: a scene that wants it sets it.
    static inline int restingFrameRate = 0;
    /// Whether the game runs without a window and audio device.
    static inline bool isHeadless = true;
    /// Set when the game asked to quit.
    static inline bool quitRequested = false;
    /// Asks the main loop to stop after this frame.
    static void Quit() { quitRequested = true; }
};

} // namespace engine
