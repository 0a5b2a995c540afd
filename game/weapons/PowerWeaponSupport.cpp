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

std::string PowerWeaponTally::Line() const {
    return "power weapons: blades " + std::to_string(Uses(PowerWeaponKind::Blades)) + ", gloves " +
           std::to_string(Uses(PowerWeaponKind::Gloves)) + ", rockets " +
           std::to_string(Uses(PowerWeaponKind::Rockets)) + ", head gun " +
           std::to_string(Uses(PowerWeaponKind::HeadGun)) + ", body gun " +
           std::to_string(Uses(PowerWeaponKind::BodyGun));
}

void PowerWeaponTally::Awake() {
    Current() = this;
}

void PowerWeaponTally::OnDestroy() {
    if (Current() == this) Current() = nullptr;
}
