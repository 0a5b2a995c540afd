#pragma once

#include "game/enemies/DeathEffect.h"

#include <vector>

namespace engine {
class Rigidbody;
}

/// Bursts loose parts off the enemy at its death: each part (an inactive child until then) is let
/// go, pushed away from the killer and upwards, and removed after a while.
class BodyPartExplode : public DeathEffect {
public:
    /// Seconds the parts stay in the world.
    static constexpr float kRemainsLife = 5.0f;

    /// The loose parts.
    std::vector<engine::Ref<engine::Rigidbody>> bodyParts;

protected:
    void OnEnemyDeath(IDamageable* killer) override;
};
