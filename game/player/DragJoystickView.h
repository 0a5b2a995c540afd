#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine
class HandSteering;
class InputProvider;

/// Draws the drag joystick under the finger while the fighter is steered by hand: a ring where the
/// touch started and a knob that follows the finger up to the largest drag. It pops in with a short
/// ease. Also shows the marker that follows the fighter while hand steering is on.
class DragJoystickView : public engine::Component {
public:
    /// Source of the joystick.
    InputProvider* inputProvider = nullptr;
    /// The hand steering whose state decides whether the joystick shows.
    engine::Ref<HandSteering> steering;
    /// The ring at the centre of the drag (a child of a full-screen rectangle).
    engine::Ref<engine::RectTransform> ring;
    /// The knob under the finger (a child of the ring).
    engine::Ref<engine::RectTransform> knob;
    /// Shown while the fighter is steered by hand (the ground marker that follows it).
    engine::Ref<engine::GameObject> marker;

    /// Seconds the pop-in takes.
    static constexpr float kPopTime = 0.12f;

    /// Whether the joystick is drawn now.
    bool IsShown() const { return _shown; }

    void LateUpdate() override;

private:
    bool _shown = false;
    float _age = 0;
};
