/*
 * Relays hits, loaded values and death as events and keeps no current health itself; EnemyHealth
 * listens for hits and calls DestroyDamageable when health runs out.
 */
#include "game/enemies/Enemy.h"

#include "game/audio/SoundCue.h"
#include "game/player/DamageableManager.h"

void Enemy::Start() {
    if (auto* manager = DamageableManager::Instance()) manager->AddDamageble(this);
}

void Enemy::LoadData(float baseHealth, float baseDamage) {
    IsLoaded = true;
    BaseHealth = baseHealth;
    BaseDamage = baseDamage;
    LoadEnemyDataEvent.Raise();
}

void Enemy::UpdateHitPoint(engine::Vector3 hitPoint) {
    LastHitPositionEvent.Raise(hitPoint);
}

void Enemy::TakeDamage(const DamagePack& damagePack) {
    if (!IsAlive) return;
    TakeDamageEvent.Raise(damagePack);
}

void Enemy::DestroyDamageable(IDamageable* killer) {
    if (!IsAlive) return;
    // Cleared before the event is raised, so a listener that calls back into TakeDamage or
    // DestroyDamageable returns at the guard.
    IsAlive = false;
    isDead_ = true;
    SoundCues::Play(SoundCue::EnemyDeath);
    if (auto* manager = DamageableManager::Instance()) manager->RemoveDamageble(this);
    damageableDestroyEvent_.Raise(this, killer);
}
