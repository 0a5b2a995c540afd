/*
 * Steers the launcher towards the fighter's position plus an offset, while a coroutine rewrites
 * the height of that offset every frame. Start looks the fighter up once, so without a living one
 * at that moment Update leaves the position alone.
 */
#include "game/weapons/RocketLauncherMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "game/player/Player.h"
#include "game/weapons/BladeMovements.h"
#include "game/weapons/PowerWeaponSupport.h"

using engine::Vector3;

void RocketLauncherMovement::Start() {
    if (Player* fighter = LiveFighter()) {
        fighter_ = fighter;
        _followTarget = fighter->transform();
    }
    StartCoroutine(Bobbing());
}

void RocketLauncherMovement::Update() {
    engine::Transform* target = _followTarget.get();
    if (!target || !fighter_ || fighter_->IsDead()) return;
    transform()->SetPosition(FollowStep(transform()->position(), target->position() + offset, followSpeed));
}

engine::Routine RocketLauncherMovement::Bobbing() {
    // The starting offset is kept apart because each step overwrites the field, and adding to the
    // field would pile up. With base y 1, amplitude 0.25 and curve value 1, y becomes 1.25.
    const Vector3 base = offset;
    // A cycle of no length would never give the frame back.
    if (!(duration > 0)) co_return;
    float timer = 0;
    while (true) {
        if (timer >= duration) timer = 0;
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        offset = base + Vector3(0, offsetRandomize.y * offsetRandomizer.Evaluate(timer / duration), 0);
        co_await engine::WaitForEndOfFrame();
    }
}
