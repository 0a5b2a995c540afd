/*
 * Turns touch and drag events into body velocity, the running flag and a look direction, which
 * Update blends into the model's rotation. Drags set only velocity, leaving the movement to the
 * rigid body.
 */
#include "game/player/PlayerHandMovement.h"

#include "engine/animation/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/InputManager.h"
#include "game/framework/InputProvider.h"

using engine::Mathf;
using engine::Vector3;

void PlayerHandMovement::Start() {
    if (!inputProvider) return;
    inputProvider->OnTouch().Add(this, &PlayerHandMovement::OnTouch);
    inputProvider->OnDrag().Add(this, &PlayerHandMovement::OnDrag);
    _subscribed = true;
}

void PlayerHandMovement::OnDestroy() {
    // The provider is a raw pointer, so it must still exist when this component is destroyed.
    if (!_subscribed || !inputProvider) return;
    inputProvider->OnTouch().Remove(this, &PlayerHandMovement::OnTouch);
    inputProvider->OnDrag().Remove(this, &PlayerHandMovement::OnDrag);
}

void PlayerHandMovement::OnTouch(bool touch) {
    if (anim) anim->SetBool("Running", touch);
    MovingEvent.Raise(touch);
    if (!touch) {
        if (body) body->SetVelocity(Vector3(0, 0, 0));
        _lookDirection = Vector3(0, 0, -1);
    }
}

void PlayerHandMovement::OnDrag(Vector3 direction, float) {
    _lookDirection = Vector3(direction.x * moveSpeed, 0, 0);
    if (body) {
        // At acceleration 5 a 0.02 s frame gives t = 0.1, so a full drag from rest at moveSpeed 10
        // reaches velocity 1.
        const float t = Mathf::Clamp01(engine::Time::deltaTime() * accelerationSpeed);
        body->SetVelocity(Mathf::Lerp(body->velocity(), Vector3(direction.x * moveSpeed, 0, 0), t));
    }
}

void PlayerHandMovement::Update() {
    const float dt = engine::Time::deltaTime();
    if (lookPoint && graphics) {
        Vector3 forward = graphics->forward();
        // Halving z brings the look point closer when the model faces along z: 5 units away
        // instead of 10 at the default distance.
        forward.z *= 0.5f;
        const Vector3 goal = transform()->position() + forward * lookPointDistance;
        lookPoint->SetPosition(Mathf::Lerp(lookPoint->position(), goal, Mathf::Clamp01(dt * lookPointSpeed)));
    }
    if (graphics) {
        // A zero direction turns the model towards the identity rotation.
        const engine::Quaternion goal = Mathf::LookRotation(_lookDirection, Vector3(0, 1, 0));
        graphics->SetRotation(Mathf::QuatLerp(graphics->rotation(), goal, Mathf::Clamp01(dt * turnSpeed)));
    }
}
