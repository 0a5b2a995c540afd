/*
 * Turns the hub's hits into lost health: each hit is subtracted, clamped and announced, then
 * answered with a flash or, at zero, with a call back to the hub that announces the death.
 */
#include "game/enemies/EnemyHealth.h"

#include "engine/animation/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/FresnelEffectManager.h"

void EnemyHealth::SetCurrentHealth(float value) {
    // With 10 left, a hit of 25 gives -15, which is stored as 0. Set baseHealth before calling
    // this, as it is the upper limit.
    _currentHealth = engine::Mathf::Clamp(value, 0.0f, baseHealth);
    HealthChangedEvent.Raise(_currentHealth, baseHealth);
}

void EnemyHealth::Start() {
    Enemy* hub = enemy.get();
    if (!hub) return;
    if (hub->IsLoaded) {
        baseHealth = hub->BaseHealth;
    } else {
        hub->LoadEnemyDataEvent.Add(this, &EnemyHealth::OnLoadEnemyData);
        waitingForData_ = true;
    }
    // Until the hub's data arrives, the enemy runs on its own baseHealth; OnLoadEnemyData then
    // replaces the maximum and refills to it.
    SetCurrentHealth(baseHealth);
    hub->TakeDamageEvent.Add(this, &EnemyHealth::OnTakeDamage);
    subscribed_ = true;
}

void EnemyHealth::OnDestroy() {
    Enemy* hub = enemy.get();
    if (!hub) return;
    if (waitingForData_) hub->LoadEnemyDataEvent.Remove(this, &EnemyHealth::OnLoadEnemyData);
    if (subscribed_) hub->TakeDamageEvent.Remove(this, &EnemyHealth::OnTakeDamage);
}

void EnemyHealth::OnLoadEnemyData() {
    Enemy* hub = enemy.get();
    if (!hub) return;
    hub->LoadEnemyDataEvent.Remove(this, &EnemyHealth::OnLoadEnemyData);
    waitingForData_ = false;
    baseHealth = hub->BaseHealth;
    SetCurrentHealth(baseHealth);
}

void EnemyHealth::OnTakeDamage(const DamagePack& damagePack) {
    SetCurrentHealth(CurrentHealth() - damagePack.Damage);
    if (anim) {
        anim->SetFloat("TakeDamageRange", engine::Random::Range(0.0f, 1.0f));
        anim->SetTrigger("TakeDamage");
    }
    // Listeners of HealthChangedEvent have already seen the new value here, so they learn of zero
    // health before the death is announced.
    if (CurrentHealth() > 0) {
        if (fresnelEffect) fresnelEffect->PlayEffect();
    } else if (Enemy* hub = enemy.get()) {
        hub->DestroyDamageable(damagePack.Attacker.get());
    }
}
