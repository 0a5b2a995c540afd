/*
 * Moves a blade towards the fighter's position plus its offset each frame, and leaves it in place
 * once the fighter is dead or gone.
 */
#include "game/weapons/BladeMovements.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "game/player/Player.h"
#include "game/weapons/PowerWeaponSupport.h"

engine::Vector3 FollowStep(engine::Vector3 position, engine::Vector3 goal, float speed) {
    // At speed 10, a 0.02 s frame covers a fifth of the remaining way; from 0.1 s on, the clamp
    // lands it on the goal without overshooting.
    return engine::Mathf::Lerp(position, goal, engine::Mathf::Clamp01(engine::Time::deltaTime() * speed));
}

void BladeMovements::Start() {
    if (Player* fighter = LiveFighter()) {
        fighter_ = fighter;
        _followTarget = fighter->transform();
    }
}

void BladeMovements::Update() {
    engine::Transform* target = _followTarget.get();
    if (!target || !fighter_ || fighter_->IsDead()) return;
    transform()->SetPosition(FollowStep(transform()->position(), target->position() + offset, followSpeed));
}
