#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/player/IDamageable.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class Collider;
class GameObject;
} // namespace engine
class PlayerStats;
class SimpleTrigger;
class SkillDataHolder;

/// A shotgun beside the fighter: keeps the targets inside its cone-shaped volume and, when fired,
/// hits and knocks back every one of them at once, shotCount shots fireRate seconds apart. Invisible
/// (its graphics scaled to nothing) until its show clip unfolds it.
class Shutgun : public engine::Behaviour {
public:
    /// Source of the damage (a fifth of the fighter's damage per shot).
    PlayerStats* playerStats = nullptr;
    /// Raises the change notification on which the damage is read again.
    SkillDataHolder* skillDataHolder = nullptr;
    /// Plays "ShowShutGun", "HideShutGun" and "ShootShutGun".
    engine::Ref<engine::Animation> anim;
    /// The range volume.
    engine::Ref<SimpleTrigger> trigger;
    /// The visible gun, scaled to zero at the first frame.
    engine::Ref<engine::GameObject> graphics;
    /// Shots per use.
    int shotCount = 3;
    /// Seconds after each shot.
    float fireRate = 0.3f;
    /// Tag of the colliders that count as targets.
    std::string attackingType = "Enemy";

    /// The length of one use: fireRate × shotCount.
    float ShootDuration() const { return fireRate * static_cast<float>(shotCount); }
    /// Plays the show clip and returns its length in seconds.
    float ShowShutGuns();
    /// Plays the hide clip.
    void HideShutGuns();
    /// Fires shotCount shots, fireRate seconds apart.
    engine::Routine Shoot();
    /// One shot: every target in range is hit once and knocked back.
    void DamageAllInRangeTarget();

    /// Damage of one shot to each target.
    float Damage() const { return _damage; }
    /// The targets in range, in order of entry.
    const std::vector<engine::Ref<IDamageable>>& InRangeTargets() const { return _inRangeTargets; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnValueChanged();
    void OnEnter(engine::Collider* other);
    void OnExit(engine::Collider* other);
    void OnDamageableDestroyed(IDamageable* damageable, IDamageable* killer);

    std::vector<engine::Ref<IDamageable>> _inRangeTargets;
    float _damage = 0;
    bool subscribed_ = false;
};

/// Keeps a shotgun at its follow point (the fighter's hip unless one is set).
class ShutGunMovement : public engine::Behaviour {
public:
    /// The point followed (optional).
    engine::Ref<engine::Transform> followPoint;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> _followTarget;
};
