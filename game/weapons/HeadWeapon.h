#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

namespace engine {
class ParticleSystem;
}
class Player;
class PlayerAttacker;
class PlayerProjectile;

/// The gun on the fighter's head: while its manager shows it, it fires at a fixed rate at the
/// fighter's nearest range target (point-blank targets are hit directly, the others get a bullet).
class HeadWeapon : public engine::Behaviour {
public:
    /// The bullet.
    const engine::Prefab<PlayerProjectile>* projectilePrefab = nullptr;
    /// Where bullets start.
    engine::Ref<engine::Transform> shootPoint;
    /// Played on each shot.
    engine::Ref<engine::ParticleSystem> muzzleFlash;
    /// Seconds between shots.
    float fireRate = 0.35f;
    /// Damage of one shot.
    float damage = 4;

    /// Starts firing (a shot at once, then one every fireRate seconds).
    void StartShooting();
    /// Stops firing.
    void StopShooting();
    /// Fires one shot.
    void LaunchProjectile();
    /// Shots fired so far.
    int ShotsFired() const { return shots_; }

    void Start() override;

private:
    engine::Routine Shooting();
    void FindFighter();

    engine::Ref<Player> _player;
    engine::Ref<PlayerAttacker> _playerAttacker;
    engine::Coroutine shooting_;
    int shots_ = 0;
};
