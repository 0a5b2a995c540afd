#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Types.h"
#include "game/framework/PooledMonobehaviour.h"
#include "game/player/DamagePack.h"

#include <string>

namespace engine {
class Collider;
}

/// A bullet: flies straight along the building's plane at a fixed speed, hands its damage pack to
/// the first collider tagged attackingType it meets (knocking the fighter back when that is the
/// target), passes through everything else and goes on the hit or when its lifetime runs out.
/// Every gun of the fight fires many of them, so a bullet taken from its pool goes back to it
/// (deactivated) instead of being destroyed; one built on its own is destroyed.
class PlayerProjectile : public PooledMonobehaviour {
public:
    PlayerProjectile() { initialPoolSize = 8; }

    /// A bullet of the template from its pool, loose in the world at the given placement.
    static PlayerProjectile* Fire(const engine::Prefab<PlayerProjectile>& prefab, const engine::Vector3& at,
                                  const engine::Quaternion& rotation);

    /// Flight speed, units per second.
    float speed = 20;
    /// Seconds until the bullet goes on its own.
    float lifeTime = 2;
    /// Tag of the colliders the bullet hits ("Enemy" or "Player" on the game's bullets).
    std::string attackingType = "enemy";

    /// Puts the bullet on the plane z = 0, stores the aim and the pack, and starts the flight (a
    /// bullet fired again starts a fresh one).
    void LoadDirection(engine::Vector3 direction, const DamagePack& damagePack);

    /// The flight direction given at launch.
    engine::Vector3 Direction() const { return _direction; }
    /// Whether the bullet has already hit (it hits at most once).
    bool HasHit() const { return hit_; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Flight();
    void Finish();

    DamagePack _damagePack;
    engine::Vector3 _direction{0, 0, 0};
    engine::Coroutine flight_;
    bool hit_ = false;
};
