#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Types.h"
#include "engine/physics/Layers.h"

class ParticlePool;

/// A thrown grenade: flies to its landing point on an arc in 0.45 s, tumbling and growing to full
/// size, rests for explodeDelay, then shakes the camera, damages the enemies near it, flings loose
/// bodies away and leaves its explosion effect.
class Grenade : public engine::Behaviour {
public:
    /// Fixed flight time, seconds.
    static constexpr float kFlightTime = 0.45f;
    /// Radius of the blast sweep.
    static constexpr float kBlastRadius = 3.0f;
    /// How far up the blast sweep reaches.
    static constexpr float kBlastReach = 3.0f;
    /// Velocity change given to every loose body the blast touches.
    static constexpr float kBlastPush = 20.0f;

    /// Seconds between landing and the explosion.
    float explodeDelay = 0.5f;
    /// Nominal height of the arc above the middle of the throw.
    float dropHight = 2.0f;
    /// The explosion effect (optional), played from its pool.
    const engine::Prefab<ParticlePool>* explodeParticles = nullptr;
    /// Progress along the arc over normalised flight time.
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    /// Size over normalised flight time.
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    /// Layers searched for enemies to damage.
    engine::LayerMask layerMask;
    /// Layers searched for loose bodies to push.
    engine::LayerMask bodyPartlayerMask;

    /// Stores the damage and throws the grenade at the target position; it explodes on its own.
    void LaunchGrenade(engine::Vector3 targetPosition, float damage);

    /// The arc's middle control point of the last throw (for tests and effects).
    engine::Vector3 ArcControlPoint() const { return middle_; }
    /// Damage dealt to each enemy collider the blast touches.
    float Damage() const { return _damage; }
    /// Whether the grenade has exploded.
    bool HasExploded() const { return exploded_; }

    /// The blast at a point: damage to every "Enemy" collider of `damageMask` the sweep touches (one hit
    /// per collider), then a push away from the point on every body of `pushMask` it touches.
    static void Blast(engine::Vector3 at, float damage, engine::LayerMask damageMask,
                      engine::LayerMask pushMask);

private:
    engine::Routine Flight(engine::Vector3 targetPosition);
    engine::Routine Explosion();

    float _damage = 0;
    engine::Vector3 middle_{0, 0, 0};
    bool exploded_ = false;
};
