/*
 * Gives ranged moves their common steps: wait for a target, hold and turn the fighter, release
 * him. Start finds the movement component; without it the hold and turn helpers do nothing. A move
 * that calls Hold must reach Release, or the forced stop stays on.
 */
#include "game/combat/PlayerRangedMove.h"

#include "engine/core/GameObject.h"
#include "game/combat/PlayerAttacker.h"
#include "game/player/Player.h"
#include "game/player/PlayerAutoMovement.h"

using engine::Vector3;

void PlayerRangedMove::Start() {
    Player* hub = Player::Instance();
    _player = hub;
    if (hub) _playerAutoMovement = hub->gameObject()->GetComponent<PlayerAutoMovement>();
}

engine::Routine PlayerRangedMove::WaitForRangeTarget(engine::Ref<IDamageable>* target) {
    // The pointer is written after a suspension, so the caller's Ref must outlive this wait.
    co_await engine::WaitUntil([this, target] {
        IDamageable* found = nullptr;
        if (!AttackManager || !AttackManager->HaveRangeRarget(found)) return false;
        *target = found;
        return true;
    });
}

void PlayerRangedMove::Hold() {
    if (PlayerAutoMovement* m = _playerAutoMovement.get()) m->ForceStop(true);
}

void PlayerRangedMove::Release() {
    if (PlayerAutoMovement* m = _playerAutoMovement.get()) m->ForceStop(false);
}

void PlayerRangedMove::FaceCamera() {
    if (PlayerAutoMovement* m = _playerAutoMovement.get()) m->ChangeLookPoint(Vector3(0, 0, -1));
}

void PlayerRangedMove::FaceTowards(IDamageable* target) {
    PlayerAutoMovement* m = _playerAutoMovement.get();
    // A target lost meanwhile leaves the look point unchanged.
    if (m && target && target->Transform()) m->ChangeLookPoint(DirectionTo(target->Transform()->position()));
}

Vector3 PlayerRangedMove::DirectionTo(Vector3 point) const {
    const Vector3 d = point - transform()->position();
    const float length = glm::length(d);
    // An offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8); the threshold avoids dividing
    // by zero.
    return length < 0.00001f ? Vector3(0) : d / length;
}
