#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Types.h"
#include "game/player/IDamageable.h"

#include <optional>
#include <vector>

namespace engine {
class Animator;
class Rigidbody;
} // namespace engine
class DamageableManager;
class Enemy;

/// Walks an enemy along x towards the fighter and stands once in reach. Weapons push it back, hold
/// it in place or cancel a push through the three operations below.
///
/// Enemies pass through one another in physics; walkers with a body radius queue up instead: an
/// enemy walks no nearer to the next living one between it and the fighter (same floor) than
/// their two radii, and one that stands closer (a push carried it into the line) steps back to
/// that distance, so a crowd stands as a line without overlapping and without shoving.
class EnemyMovement : public engine::Behaviour {
public:
    /// The hub.
    engine::Ref<Enemy> enemy;
    /// Receives the bool "Running".
    engine::Ref<engine::Animator> anim;
    /// The visual model, turned to face the fighter.
    engine::Ref<engine::Transform> graphic;
    /// The enemy's rigid body.
    engine::Ref<engine::Rigidbody> body;
    /// The enemy stands once its distance to the fighter is at most this.
    float stopDistance = 1;
    /// Length of the step goal ahead of the enemy.
    float moveSpeed = 5;
    /// The most the enemy moves in one second.
    float accelerationSpeed = 5;
    /// Knock-back progress (0 to 1) over normalised time (0 to 1).
    engine::AnimationCurve knockBackCurve;
    /// Half the room the enemy takes in a queue along x (0: it keeps no distance and is passed
    /// through by the others' queueing as well).
    float bodyRadius = 0;

    /// The hub's alive flag.
    bool IsAlive() const;
    /// Free to walk: no hold, the fighter known and present, and the enemy alive.
    bool CanMove() const;
    /// Pushes the enemy along x away from where its model faces, by up to `range` units over one
    /// second, replacing a push already running. Ignored once the enemy is dead.
    void ApplyKnockBack(float range);
    /// true: holds the enemy; false: releases the hold and puts the body where the transform is.
    void ForceStop(bool stop);
    /// Stops the running push without releasing its hold.
    void ResetKnockBack();

    /// The hold counter: the enemy's own walking is suspended while it is above 0.
    int ForceStopCount() const { return _forceStop; }
    /// The fighter's transform once known.
    engine::Transform* Target() const { return _target.get(); }
    /// Whether a push is running.
    bool IsKnockedBack() const { return _knockBackCoroutine.IsRunning(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The farthest towards x = `towards` the queue lets the enemy stand (none when nobody is in the
    // way).
    std::optional<float> QueueLimit(float here, float towards) const;
    static void SortLine();

    void OnDeath(IDamageable* damageable, IDamageable* killer);
    void OnDamageableAdded(IDamageable* damageable);
    engine::Routine KnockBack(engine::Vector3 direction, float range);

    engine::Ref<engine::Transform> _target;
    engine::Coroutine _knockBackCoroutine;
    int _forceStop = 0;
    engine::Ref<DamageableManager> waitingRegistry_;
    bool subscribedDeath_ = false;
    size_t lineIndex_ = 0;

    // Every enabled walker, sorted along x once per frame.
    static inline std::vector<EnemyMovement*> line_;
    static inline long long lineSortedFrame_ = -1;
};
