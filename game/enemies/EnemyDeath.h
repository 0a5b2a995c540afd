#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/player/IDamageable.h"

#include <vector>

namespace engine {
class Rigidbody;
} // namespace engine
class Enemy;
class ParticlePool;

/// Plays an enemy's death: the body goes still, particles burst where it died and the enemy's object
/// is removed a moment later.
class EnemyDeath : public engine::Component {
public:
    /// The hub.
    engine::Ref<Enemy> enemy;
    /// Lifetime of the death particle effects, seconds (then they go back to their pools).
    float deathDelay = 5;
    /// Burst played where the enemy died.
    const engine::Prefab<ParticlePool>* deathExplosion = nullptr;
    /// The enemy's rigid body, made kinematic at death.
    engine::Ref<engine::Rigidbody> body;
    /// One of these, chosen at random, plays above the body, facing away from the killer.
    std::vector<const engine::Prefab<ParticlePool>*> deathParticle;

    void Start() override;
    void OnDestroy() override;

private:
    void OnDeath(IDamageable* damageable, IDamageable* killer);
    bool subscribed_ = false;
};
