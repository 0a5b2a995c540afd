#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Types.h"
#include "game/combat/AnimEvent.h"
#include "game/combat/Attack.h"

#include <memory>

namespace engine {
class Animator;
class ParticleSystem;
} // namespace engine
class Enemy;
class EnemyMovement;
class PlayerProjectile;

/// The gun of an enemy that fights with moves: stands still, fires projectileCount shots a quarter
/// second apart at the nearest target of its range volume, then walks on. A target within 1.5 is
/// knocked back and hit at once; farther ones get a bullet from attackPoint.
class EShootingAttack : public Attack {
public:
    /// Distance within which a shot hits directly.
    static constexpr float kPointBlank = 1.5f;
    /// Damage of one shot.
    static constexpr float kShotDamage = 5.0f;

    /// The hook the shooting clip's event reaches; it calls ShootProjectile from the start.
    std::shared_ptr<AnimEvent> animEvent = std::make_shared<AnimEvent>();
    /// Shots per turn.
    int projectileCount = 2;
    /// Where bullets start.
    engine::Ref<engine::Transform> attackPoint;
    /// The bullet.
    const engine::Prefab<PlayerProjectile>* projectilePrefab = nullptr;
    /// Muzzle flash.
    engine::Ref<engine::ParticleSystem> nuzzleFlash;

    EShootingAttack();

    /// One shot (bound to the shooting clip's event).
    void ShootProjectile();
    /// The aim of the last shot.
    engine::Vector3 ShootDirection() const { return _shootDirection; }

    /// Sets the attacker; registers the hook on its object and takes the enemy's movement and animator.
    void LoadAttackManager(PlayerAttacker* playerAttacker) override;
    engine::Routine AttackAsync() override;

private:
    engine::Vector3 DirectionTo(engine::Vector3 point) const;

    engine::Ref<EnemyMovement> _enemyMovement;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<Enemy> _enemy;
    engine::Vector3 _shootDirection{0, 0, 0};
};
