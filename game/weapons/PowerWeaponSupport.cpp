/*
 * Backs the power weapons with a living-fighter lookup, a frame-stepped wait and one tally reached
 * through a static pointer. The tally registers itself in Awake and withdraws in OnDestroy. Uses
 * counted outside that span are dropped.
 */
#include "game/weapons/PowerWeaponSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/player/Player.h"

namespace {
PowerWeaponTally*& Current() {
    static PowerWeaponTally* current = nullptr;
    return current;
}
} // namespace

Player* LiveFighter() {
    Player* fighter = Player::Instance();
    return fighter && !fighter->IsDead() ? fighter : nullptr;
}

IDamageable* DamageableOf(engine::Collider* collider) {
    return collider ? collider->gameObject()->GetComponent<IDamageable>() : nullptr;
}

// The caller's float must outlive the wait, because it is read through the pointer at each step.
// If it drops from 5 to 2 while the timer is at 3, the next check ends the wait.
engine::Routine WaitFrameSteps(const float* duration) {
    float timer = 0;
    while (timer < *duration) {
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, *duration);
        co_await engine::WaitForEndOfFrame();
    }
}

PowerWeaponTally* PowerWeaponTally::Instance() {
    return Current();
}

void PowerWeaponTally::Count(PowerWeaponKind kind) {
    if (PowerWeaponTally* tally = Current()) ++tally->uses_[static_cast<size_t>(kind)];
}

std::string PowerWeaponTally::Line(const PowerWeaponTally* tally) {
    auto uses = [tally](PowerWeaponKind kind) { return std::to_string(tally ? tally->Uses(kind) : 0); };
    return "power weapons: blades " + uses(PowerWeaponKind::Blades) + ", gloves " +
           uses(PowerWeaponKind::Gloves) + ", rockets " + uses(PowerWeaponKind::Rockets) + ", head gun " +
           uses(PowerWeaponKind::HeadGun) + ", body gun " + uses(PowerWeaponKind::BodyGun);
}

void PowerWeaponTally::Awake() {
    Current() = this;
}

void PowerWeaponTally::OnDestroy() {
    // Another tally may have taken the pointer since, so this one clears it only while it is still
    // the current one.
    if (Current() == this) Current() = nullptr;
}
