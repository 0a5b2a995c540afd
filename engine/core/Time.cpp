/*
 * Keeps the engine clock in static fields: BeginFrame derives the frame's deltas from its raw
 * length, and EnterFixedStep swaps which of them deltaTime reports.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Reset() {
    deltaTime_ = frameDeltaTime_ = unscaledDeltaTime_ = 0;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
    timeScale = 1.0f;
    fixedDeltaTime_ = 0.02f;
}

void Time::BeginFrame(float unscaledDelta) {
    // A frame of 0.5 s counts as 1/3 s, a negative one as 0.
    unscaledDeltaTime_ = std::clamp(unscaledDelta, 0.0f, maximumDeltaTime);
    deltaTime_ = frameDeltaTime_ = unscaledDeltaTime_ * std::max(0.0f, timeScale);
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
}

void Time::EnterFixedStep(bool inside) {
    deltaTime_ = inside ? fixedDeltaTime_ : frameDeltaTime_;
}

} // namespace engine
