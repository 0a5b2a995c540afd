/*
 * Eases the box collider between a resting and a stretched shape whenever the steering raises
 * MovingEvent. Each change stops the running coroutine and starts another from the collider's
 * present size and centre, so only one writes to it at a time.
 */
#include "game/player/PlayerColliderScaler.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerHandMovement.h"

using engine::Vector3;

void PlayerColliderScaler::Start() {
    if (!playerHandMovement) return;
    playerHandMovement->MovingEvent.Add(this, &PlayerColliderScaler::OnMoving);
    _subscribed = playerHandMovement;
}

void PlayerColliderScaler::OnDestroy() {
    if (PlayerHandMovement* steering = _subscribed.get())
        steering->MovingEvent.Remove(this, &PlayerColliderScaler::OnMoving);
}

void PlayerColliderScaler::OnMoving(bool moving) {
    StopCoroutine(_scaling);
    // Depth 2 centred at -0.5 spans z from -1.5 to 0.5, so the front face stays at 0.5.
    _scaling = moving ? StartCoroutine(Scale(Vector3(1, 1, 2), Vector3(0, 0, -0.5f)))
                      : StartCoroutine(Scale(Vector3(1, 1, 1), Vector3(0, 0, 0)));
}

engine::Routine PlayerColliderScaler::Scale(Vector3 size, Vector3 center) {
    if (!boxCollider) co_return;
    const Vector3 startSize = boxCollider->size;
    const Vector3 startCenter = boxCollider->center;
    float timer = 0;
    while (timer < kDuration) {
        // The clamp makes the last step land exactly on the requested shape.
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, kDuration);
        if (!boxCollider) co_return;
        const float t = timer / kDuration;
        boxCollider->size = engine::Mathf::Lerp(startSize, size, t);
        boxCollider->center = engine::Mathf::Lerp(startCenter, center, t);
        co_await engine::WaitForEndOfFrame();
    }
}
