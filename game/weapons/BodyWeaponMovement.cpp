/*
 * Places the object at followPoint plus offset each frame, without smoothing, while there is a
 * live fighter.
 */
#include "game/weapons/BodyWeaponMovement.h"

#include "engine/core/GameObject.h"
#include "game/weapons/PowerWeaponSupport.h"

void BodyWeaponMovement::Update() {
    if (!LiveFighter()) return;
    if (engine::Transform* point = followPoint.get()) transform()->SetPosition(point->position() + offset);
}
