#pragma once

#include "engine/core/Prefab.h"
#include "game/combat/AnimEvent.h"
#include "game/combat/PlayerRangedMove.h"

#include <memory>

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
} // namespace engine
class PlayerProjectile;

/// The fighter's hand gun: draws, fires projectileCount shots a quarter second apart and puts the gun
/// away, holding the fighter and facing the target meanwhile. Each shot hits a target within 1.5 at
/// once and otherwise fires a bullet.
class GunShootAttack : public PlayerRangedMove {
public:
    /// Distance within which a shot hits directly.
    static constexpr float kPointBlank = 1.5f;
    /// Damage of one shot.
    static constexpr float kShotDamage = 5.0f;

    /// The hook the shooting clip's event reaches; it calls LaunchProjectile from the start.
    std::shared_ptr<AnimEvent> animEvent = std::make_shared<AnimEvent>();
    /// Number of shots.
    float projectileCount = 3;
    /// The bullet fired at targets out of point-blank range.
    const engine::Prefab<PlayerProjectile>* projectilePrefab = nullptr;

    GunShootAttack();

    /// One shot (bound to the shooting clip's event).
    void LaunchProjectile();
    /// The last aim.
    engine::Vector3 LastDirection() const { return _lastDirection; }

    /// Takes the fighter's hub, movement, animator, gun and flash; registers the hook; hides the gun.
    void Start() override;
    engine::Routine AttackAsync() override;

private:
    void SetTrigger(const char* name);

    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::GameObject> _playerGun;
    engine::Ref<engine::ParticleSystem> _nuzzleFlash;
    engine::Vector3 _lastDirection{0, 0, 0};
};
