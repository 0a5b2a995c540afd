/*
 * Looks the fighter up every frame and copies its position plus offset.
 */
#include "game/player/PlayerFollower.h"

#include "engine/core/Transform.h"
#include "game/player/Player.h"

void PlayerFollower::Update() {
    if (Player* player = Player::Instance())
        transform()->SetPosition(player->transform()->position() + offset);
}
