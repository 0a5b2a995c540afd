/*
 * Turns its object one step per frame towards the enemy held by its tracker, which listens from
 * Start until OnDestroy.
 */
#include "game/weapons/HeadWeaponRotation.h"

#include "engine/core/GameObject.h"

void HeadWeaponRotation::Start() {
    _currentTarget.Start(transform());
}

void HeadWeaponRotation::Update() {
    engine::Transform* t = transform();
    t->SetRotation(TurnStep(t->rotation(), t->position(), _currentTarget.Target(), turnSpeed));
}

void HeadWeaponRotation::OnDestroy() {
    _currentTarget.Stop();
}
