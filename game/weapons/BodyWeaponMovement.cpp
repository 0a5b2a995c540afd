#include "game/weapons/BodyWeaponMovement.h"

#include "engine/core/GameObject.h"

void BodyWeaponMovement::Update() {
    if (engine::Transform* point = followPoint.get()) transform()->SetPosition(point->position() + offset);
}
