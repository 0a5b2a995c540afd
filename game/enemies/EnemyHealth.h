#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/player/DamagePack.h"

namespace engine {
class Animator;
}
class Enemy;
class FresnelEffectManager;

/// An enemy's hit points: plays the hit reaction and decides the death.
class EnemyHealth : public engine::Component {
public:
    /// Raised on every write of the current health: (current, maximum).
    engine::Event<float, float> HealthChangedEvent;
    /// The hub.
    engine::Ref<Enemy> enemy;
    /// Receives the hit reaction ("TakeDamage" trigger, "TakeDamageRange" float).
    engine::Ref<engine::Animator> anim;
    /// The hit flash.
    engine::Ref<FresnelEffectManager> fresnelEffect;
    /// Maximum health; replaced by the hub's BaseHealth when the spawner loads data.
    float baseHealth = 100;

    /// Current hit points.
    float CurrentHealth() const { return _currentHealth; }
    /// Stores the value clamped to 0..baseHealth, then raises HealthChangedEvent.
    void SetCurrentHealth(float value);

    void Start() override;
    void OnDestroy() override;

private:
    void OnLoadEnemyData();
    void OnTakeDamage(const DamagePack& damagePack);

    float _currentHealth = 0;
    bool waitingForData_ = false;
    bool subscribed_ = false;
};
