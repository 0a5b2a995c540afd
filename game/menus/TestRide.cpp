/*
 * Moves its object along the last drag received, frame by frame, until a touch event clears the
 * direction.
 */
#include "game/menus/TestRide.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/framework/InputProvider.h"

void TestRide::Start() {
    if (!inputProvider) return;
    inputProvider->OnTouch().Add(this, &TestRide::OnTouch);
    inputProvider->OnDrag().Add(this, &TestRide::OnDrag);
    _subscribed = true;
}

void TestRide::OnDestroy() {
    // Start may have found no provider, and then there is nothing to remove.
    if (!_subscribed || !inputProvider) return;
    inputProvider->OnTouch().Remove(this, &TestRide::OnTouch);
    inputProvider->OnDrag().Remove(this, &TestRide::OnDrag);
}

void TestRide::OnTouch(bool) {
    MovementDirection = engine::Vector3(0, 0, 0);
}

void TestRide::OnDrag(engine::Vector3 direction, float strength) {
    MovementDirection = direction * strength;
}

void TestRide::Update() {
    // A drag of direction (1, 0, 0) and strength 0.5 with Speed 2 moves 1 unit per second.
    transform()->SetPosition(transform()->position() + MovementDirection * Speed * engine::Time::deltaTime());
}
