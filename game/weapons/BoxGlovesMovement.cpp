/*
 * Keeps the gloves on the fighter's pelvis, which is looked up once in Start; without a live
 * fighter they stay put.
 */
#include "game/weapons/BoxGlovesMovement.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"
#include "game/weapons/PowerWeaponSupport.h"

void BoxGlovesMovement::Start() {
    if (Player* fighter = LiveFighter()) _followPoint = fighter->playerPelvis;
}

void BoxGlovesMovement::Update() {
    if (!LiveFighter()) return;
    if (engine::Transform* point = _followPoint.get()) transform()->SetPosition(point->position());
}
