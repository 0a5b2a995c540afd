#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"

#include <functional>

namespace engine {
class Transform;
}

/// A flying resource icon: follows a slightly random curve to its target, shrinking into it, then
/// runs its callback and goes away.
class FlyingResourceUI : public engine::Behaviour {
public:
    /// Nominal flight time, seconds (each flight takes 0.8 to 1.2 times as long).
    float duration = 0.8f;
    /// Size of the random bend.
    float spreadRange = 250;
    /// Progress along the path over normalised time.
    engine::AnimationCurve speedCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    /// Share of the way from the start scale to the end scale over normalised time.
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    /// The scale the icon ends at, as a multiple of its start scale (it shrinks into the counter).
    float endScale = 0.45f;

    /// Starts the flight towards a transform (followed while it moves).
    void Move(engine::Transform* targetPosition, std::function<void()> onComplete);

private:
    engine::Routine Flight(engine::Ref<engine::Transform> target, std::function<void()> onComplete);
};
