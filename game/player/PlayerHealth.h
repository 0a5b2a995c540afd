#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "game/player/DamagePack.h"

#include <string>

namespace engine {
class Animator;
}
class FresnelEffectManager;
class Player;
class PlayerStats;
class WorldTextToast;

/// Turns the hits the fighter accepts into lost health, hit reactions and, at zero, the fighter's
/// death and the defeat screen. There is no healing.
class PlayerHealth : public engine::Component {
public:
    /// Raised on every write of the current health: (current, maximum).
    engine::Event<float, float> HealthChangedEvent;
    /// Source of the maximum health.
    PlayerStats* playerStats = nullptr;
    /// Where the damage numbers appear.
    engine::Ref<engine::Transform> toastSpawnPoint;
    /// Receives the trigger "TakeDamage".
    engine::Ref<engine::Animator> anim;
    /// The hub whose hits this component handles.
    engine::Ref<Player> player;
    /// The damage number.
    const engine::Prefab<WorldTextToast>* toastPrefab = nullptr;
    /// The hit flash on the fighter's body.
    engine::Ref<FresnelEffectManager> fresnelEffectManager;

    /// Maximum health, read anew from the stats each time (follows talent upgrades).
    float MaxHealth() const;
    /// Current health.
    float CurrentHealth() const { return _currentHealth; }
    /// Stores the value clamped to 0..MaxHealth, then raises HealthChangedEvent.
    void SetCurrentHealth(float value);

    /// A hit's damage as the damage number writes it: the shortest text that reads back as the
    /// same float ("10", "12.5", "30.4").
    static std::string FormatDamage(float damage);

    void Start() override;
    void OnDestroy() override;

private:
    void OnTakeDamage(const DamagePack& damagePack);

    float _currentHealth = 0;
    engine::Ref<Player> subscribed_;
};
