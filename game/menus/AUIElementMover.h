#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"
#include "engine/ui/RectTransform.h"

/// Slides a UI element between its resting place and a hidden place off to one side.
class AUIElementMover : public engine::Behaviour {
public:
    /// The element moved (its anchored position).
    engine::Ref<engine::RectTransform> rectTransform;
    /// Direction of the hidden place from the resting place.
    engine::Vector2 offsetDirection{0, 0};
    /// Distance of the hidden place.
    float offsetDistance = 0;
    /// Length of one slide, seconds.
    float duration = 0;
    /// Progress over normalised time (used unclamped, so it may overshoot).
    engine::AnimationCurve speedCurve;

    /// Slides home after a delay, replacing the slide in progress.
    void Show(float delay);
    /// Slides to the hidden place at once, replacing the slide in progress.
    void Hide();
    /// Puts the element at the hidden place at once.
    void FastHide();

    /// The resting place read when the component was created.
    engine::Vector2 baseOffset() const { return _baseOffset; }

    void Awake() override;

private:
    engine::Routine Slide(engine::Vector2 target, float delay);
    engine::Vector2 HiddenPlace() const { return _baseOffset + offsetDirection * offsetDistance; }
    engine::Vector2 _baseOffset{0, 0};
    engine::Coroutine _movementCoroutine;
};
