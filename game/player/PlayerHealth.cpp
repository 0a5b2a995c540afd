/*
 * Carries each accepted hit through in a fixed order: damage number, animation trigger, health
 * write, flash, and at zero the fighter's destruction followed by the defeat panel. Health is
 * filled before the subscription, so the first hit starts from the maximum.
 */
#include "game/player/PlayerHealth.h"

#include "game/extensions/NumberFormat.h"

#include "engine/animation/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/enemies/FresnelEffectManager.h"
#include "game/level/GameFinishedPanel.h"
#include "game/player/Player.h"
#include "game/player/PlayerStats.h"
#include "game/player/WorldTextToast.h"

#include <charconv>

namespace {
constexpr int kDefeat = 0;
}

float PlayerHealth::MaxHealth() const {
    // Without stats the maximum is 0, so health stays at 0 and the first hit is fatal.
    return playerStats ? playerStats->Health() : 0.0f;
}

void PlayerHealth::SetCurrentHealth(float value) {
    const float max = MaxHealth();
    // A hit of 12.5 on 10 health leaves 0, not -2.5; the event is raised even when the value is
    // unchanged.
    _currentHealth = engine::Mathf::Clamp(value, 0.0f, max);
    HealthChangedEvent.Raise(_currentHealth, max);
}

std::string PlayerHealth::FormatDamage(float damage) {
    return FormatGeneral(damage);
}

void PlayerHealth::Start() {
    SetCurrentHealth(MaxHealth());
    if (Player* hub = player.get()) {
        hub->TakeDamageEvent.Add(this, &PlayerHealth::OnTakeDamage);
        subscribed_ = hub;
    }
}

void PlayerHealth::OnDestroy() {
    if (Player* hub = subscribed_.get()) hub->TakeDamageEvent.Remove(this, &PlayerHealth::OnTakeDamage);
}

void PlayerHealth::OnTakeDamage(const DamagePack& damagePack) {
    if (toastPrefab) {
        // The number appears at the fighter's own position when no spawn point is set.
        const engine::Vector3 at = toastSpawnPoint ? toastSpawnPoint->position() : transform()->position();
        if (auto* toast = PooledMonobehaviour::Get(*toastPrefab, true)) {
            toast->transform()->SetPosition(at);
            toast->transform()->SetRotation(engine::Quaternion(1, 0, 0, 0));
            toast->LoadText(FormatDamage(damagePack.Damage));
        }
    }
    if (anim) anim->SetTrigger("TakeDamage");
    SetCurrentHealth(CurrentHealth() - damagePack.Damage);
    if (fresnelEffectManager) fresnelEffectManager->PlayEffect();
    if (CurrentHealth() <= 0) {
        if (Player* hub = player.get()) hub->DestroyDamageable(damagePack.Attacker.get());
        if (GameFinishedPanel::Instance) GameFinishedPanel::Instance->GameFinished(kDefeat);
    }
}
