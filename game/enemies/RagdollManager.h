#pragma once

#include "engine/core/Routine.h"
#include "game/enemies/DeathEffect.h"

#include <functional>
#include <vector>

namespace engine {
class Animator;
class Collider;
class Rigidbody;
} // namespace engine

/// Turns the enemy's own animated body into a ragdoll at its death, flung away from the killer. The
/// bone bodies and colliders stay switched off (out of the simulation) while the enemy lives; a
/// template may instead leave the lists empty and give a builder that adds the bones' bodies at
/// death, so a living enemy carries none at all.
class RagdollManager : public DeathEffect {
public:
    /// Seconds the limp body stays in the world.
    static constexpr float kRemainsLife = 5.0f;

    /// The collider of the living enemy.
    engine::Ref<engine::Collider> mainCollider;
    /// Root of the visual body with its bones; survives the enemy.
    engine::Ref<engine::Transform> graphics;
    /// The body's animator.
    engine::Ref<engine::Animator> anim;
    /// The bone bodies; the first takes the main push.
    std::vector<engine::Ref<engine::Rigidbody>> bodys;
    /// The bone colliders.
    std::vector<engine::Ref<engine::Collider>> colliders;
    /// Adds the bone bodies and colliders to the lists at death when they are empty (optional).
    std::function<void(RagdollManager&)> bodyBuilder;

    /// Switches the bones off until death, then listens for it.
    void Start() override;

protected:
    void OnEnemyDeath(IDamageable* killer) override;

private:
    engine::Routine Launch(engine::Ref<engine::Transform> killer);
};
