#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

namespace engine {
class ParticleSystem;
}
class PlayerAttacker;
class PlayerProjectile;

/// A gun carried on the fighter's body that fires straight ahead along the fighter's facing while its
/// shooting is switched on (by the fighter's gun clips); point-blank targets are hit directly.
class BodyWeapon : public engine::Behaviour {
public:
    /// The bullet.
    const engine::Prefab<PlayerProjectile>* projectilePrefab = nullptr;
    /// Where bullets start; its forward gives the firing side.
    engine::Ref<engine::Transform> shootPoint;
    /// Played on each shot.
    engine::Ref<engine::ParticleSystem> muzzleFlash;
    /// Seconds between shots.
    float fireRate = 0.3f;
    /// Damage of one shot.
    float damage = 3;

    /// Starts firing (a shot at once, then one every fireRate seconds).
    void StartShooting();
    /// Stops firing.
    void StopShooting();
    /// Fires one shot.
    void LaunchProjectile();
    /// Whether it is firing.
    bool IsShooting() const { return shooting_.IsRunning(); }
    /// Shots fired so far.
    int ShotsFired() const { return shots_; }

    void Start() override;

private:
    engine::Routine Shooting();

    engine::Ref<PlayerAttacker> _playerAttacker;
    engine::Coroutine shooting_;
    int shots_ = 0;
};
