#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Types.h"
#include "game/player/DamagePack.h"
#include "game/player/IDamageable.h"

/// An enemy's hub and damageable: registers the enemy, accepts hits while it lives, receives the
/// floor's health and damage values and announces the death. The enemy's other components listen to
/// its events.
class Enemy : public engine::Behaviour, public IDamageable {
public:
    /// Raised when LoadData has set the base values.
    engine::Event<> LoadEnemyDataEvent;
    /// Raised for each hit accepted while alive.
    engine::Event<const DamagePack&> TakeDamageEvent;
    /// Raised with the world point where a projectile struck.
    engine::Event<engine::Vector3> LastHitPositionEvent;

    /// Maximum hit points given by the spawner.
    float BaseHealth = 0;
    /// Damage of one enemy hit given by the spawner.
    float BaseDamage = 0;
    /// True once LoadData ran.
    bool IsLoaded = false;
    /// False from the moment of death on.
    bool IsAlive = true;

    /// Sets the base values (before the enemy's first frame when a spawner calls it), then raises
    /// LoadEnemyDataEvent.
    void LoadData(float baseHealth, float baseDamage);
    /// Raises LastHitPositionEvent with the point a projectile struck.
    void UpdateHitPoint(engine::Vector3 hitPoint);

    engine::Transform* Transform() const override { return transform(); }
    engine::GameObject* SceneObject() const override { return gameObject(); }
    DamageableDestroyCallbacks& DamageableDestroyEvent() override { return damageableDestroyEvent_; }
    void SetDamageableDestroyEvent(const DamageableDestroyCallbacks& callbacks) override {
        damageableDestroyEvent_ = callbacks;
    }
    std::string Type() const override { return "Enemy"; }
    bool IsDead() const override { return isDead_; }
    void SetIsDead(bool value) override { isDead_ = value; }
    /// Raises TakeDamageEvent while the enemy is alive; a hit on a dead enemy is dropped.
    void TakeDamage(const DamagePack& damagePack) override;
    /// Once only: marks the enemy dead, leaves the registry, then raises the destroy event.
    void DestroyDamageable(IDamageable* killer) override;

    void Start() override;

private:
    DamageableDestroyCallbacks damageableDestroyEvent_;
    bool isDead_ = false;
};
