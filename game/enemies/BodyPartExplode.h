#pragma once

#include "game/enemies/DeathEffect.h"

#include <functional>
#include <vector>

namespace engine {
class Rigidbody;
}

/// Bursts loose parts off the enemy at its death: each part (an inactive child until then) is let
/// go, pushed away from the killer and upwards, and removed after a while. A template may instead give
/// a builder that makes the parts at death, so a living enemy carries none.
class BodyPartExplode : public DeathEffect {
public:
    /// Seconds the parts stay in the world.
    static constexpr float kRemainsLife = 5.0f;

    /// The loose parts.
    std::vector<engine::Ref<engine::Rigidbody>> bodyParts;
    /// Makes the parts (inactive children of this object) at death when the list is empty (optional).
    std::function<void(BodyPartExplode&)> partsBuilder;

protected:
    void OnEnemyDeath(IDamageable* killer) override;
};
