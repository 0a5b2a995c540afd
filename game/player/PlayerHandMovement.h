#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
} // namespace engine
class InputProvider;

/// Hand steering: while the player touches the screen, dragging runs the fighter left or right
/// through its rigid body; on release it stops and faces the camera.
class PlayerHandMovement : public engine::Component {
public:
    /// Raised with the touch state on every touch change.
    engine::Event<bool> MovingEvent;
    /// Receives the bool "Running".
    engine::Ref<engine::Animator> anim;
    /// Factor of the model's turn per second.
    float turnSpeed = 50;
    /// Factor of the look point's approach per second.
    float lookPointSpeed = 0;
    /// Running speed, units per second.
    float moveSpeed = 10;
    /// Factor of the velocity's approach per second.
    float accelerationSpeed = 5;
    /// Distance of the look point ahead of the fighter.
    float lookPointDistance = 10;
    /// The fighter's rigid body.
    engine::Ref<engine::Rigidbody> body;
    /// The visual model.
    engine::Ref<engine::Transform> graphics;
    /// The camera's aim point.
    engine::Ref<engine::Transform> lookPoint;
    /// Source of the touch and drag events.
    InputProvider* inputProvider = nullptr;

    /// Touch pressed (true) or released (false).
    void OnTouch(bool touch);
    /// A drag frame: runs along the direction's x (the strength is not used).
    void OnDrag(engine::Vector3 direction, float value);
    /// Direction the model turns to.
    engine::Vector3 LookDirection() const { return _lookDirection; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector3 _lookDirection{0, 0, 0};
    bool _subscribed = false;
};
