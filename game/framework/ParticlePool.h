#pragma once

#include "engine/core/Object.h"
#include "game/framework/PooledMonobehaviour.h"

namespace engine {
class ParticleSystem;
}

/// A pooled particle effect: played where it is needed, it returns itself to its pool after
/// ParticleDuration seconds (its object stays active; the particles alive fade out by themselves).
class ParticlePool : public PooledMonobehaviour {
public:
    /// The effect.
    engine::Ref<engine::ParticleSystem> Particle;
    /// Seconds from Play to the copy's return to the pool.
    float ParticleDuration = 1;
    /// The pool this copy came from (looked up on first use).
    engine::Ref<Pool> pool;

    /// Takes an active copy of the template, scales it by `size`, places it at `pos` (local to its
    /// parent), plays it and, when `Auto`, starts its count-down. Returns the copy.
    static ParticlePool* Play(const engine::Prefab<ParticlePool>& prefab, const engine::Vector3& pos,
                              float size, bool Auto);
    /// Starts the count-down and plays this object's particles.
    void PlayOneTimeUse();
    /// Returns the copy to its pool ParticleDuration seconds from now (replacing a pending count-down).
    void CountDown();
    /// Stops the particles and returns the copy to its pool.
    void Finish();
    /// Makes this object a child of the target at its origin, unrotated and unscaled.
    void Attach(engine::Transform* target);
    /// Points the object's forward axis along the direction.
    void SetForward(const engine::Vector3& Direction);

    /// A new copy goes to the pool at once.
    void ObjectInitiated() override;
    /// Nothing: a particle copy returns only through Finish.
    void OnDisable() override {}
};
