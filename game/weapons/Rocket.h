#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Types.h"
#include "engine/physics/Layers.h"

class ParticlePool;
class IDamageable;

/// A rocket: flies straight to where its target stood when it was fired and explodes there, hitting
/// every enemy collider within damageRange and flinging loose bodies away. It finishes its flight even
/// when its launcher or its target is gone.
class Rocket : public engine::Behaviour {
public:
    /// Average flight speed, units per second.
    float rocketSpeed = 10;
    /// Blast radius and sweep distance.
    float damageRange = 1.5f;
    /// The blast effect, played from its pool.
    const engine::Prefab<ParticlePool>* explosion = nullptr;
    /// Progress along the flight (0..1, clamped) over normalised flight time.
    engine::AnimationCurve speedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    /// Layers searched for enemies to damage.
    engine::LayerMask layerMask = engine::LayerMask(0xFFFFFFFFu);
    /// Layers searched for loose bodies to push.
    engine::LayerMask bodyPartlayerMask = engine::LayerMask(0xFFFFFFFFu);

    /// Sets the target and damage and starts the flight.
    void LoadProjectile(IDamageable* target, float damage);
    /// Damage dealt to each enemy collider hit.
    float Damage() const { return _damage; }
    /// Length of the flight, seconds (known once loaded).
    float FlightTime() const { return flightTime_; }

private:
    engine::Routine Fly(engine::Vector3 end);
    void Explode();

    float _damage = 0;
    engine::Ref<IDamageable> _target;
    float flightTime_ = 0;
};
