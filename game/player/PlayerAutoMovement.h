#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Types.h"
#include "game/player/IDamageable.h"

#include <functional>

namespace engine {
class Animator;
class Rigidbody;
} // namespace engine
class DamageableManager;
class Player;

/// Walks the fighter by itself: follows the nearest registered enemy along x and stops in reach,
/// turns the model, drives the running and facing parameters and shifts the camera's look point.
/// Also walks to a given point, holds the fighter in forced stops and knocks it back when shot.
class PlayerAutoMovement : public engine::Behaviour {
public:
    /// The hub whose death stops the movement.
    engine::Ref<Player> player;
    /// Receives "Running" (bool) and "FightIdleDirection" (float).
    engine::Ref<engine::Animator> anim;
    /// Rate of the model's turn: the blend factor per frame is frame time × turnSpeed.
    float turnSpeed = 50;
    /// Seconds one shift of the look point takes (0 or less: the look point stays put).
    float lookPointSpeed = 0;
    /// Walking speed, units per second.
    float moveSpeed = 10;
    /// How far ahead along x the look point goes while the fighter walks after a target.
    float lookPointDistance = 10;
    /// The fighter stops walking once its distance to the target is at most this.
    float stopDistance = 0;
    /// The fighter's rigid body.
    engine::Ref<engine::Rigidbody> body;
    /// The visual model turned towards the walking direction.
    engine::Ref<engine::Transform> graphics;
    /// The camera's aim point; its local position is shifted.
    engine::Ref<engine::Transform> lookPoint;
    /// Knock-back progress (0 to 1) over normalised time (0 to 1).
    engine::AnimationCurve knockBackCurve;

    /// Free to walk: no forced stop, alive, and a target set.
    bool CanMove() const;
    /// Stops a walk-to-position already running and walks to the point (z forced to 0); calls
    /// onComplete on arrival.
    void MoveToPosition(engine::Vector3 targetPosition, std::function<void()> onComplete);
    /// true: holds the fighter (and zeroes the body's velocity) until released; false: releases.
    void ForceStop(bool stop);
    /// Freezes the body's position and rotation on every axis.
    void FreezeRigidbody();
    /// Normal constraints: position x and z and every rotation frozen, y free.
    void UnFreezeRigidbody();
    /// Sets the direction the model turns to.
    void ChangeLookPoint(engine::Vector3 targetOffset);
    /// Replaces any running knock-back with one pushing the fighter direction.x × knockBackTime along x
    /// over 0.45 s, held in a forced stop meanwhile.
    void ApplyKnockBack(engine::Vector3 direction, float knockBackTime);
    /// Starts the deferred target search unless one is already waiting (the argument is ignored).
    void CallUpdateTarget(IDamageable* target);
    /// Writes "Running" and the moving flag, only when the value changes.
    void MovingState(bool canMove);

    /// The enemy followed now (null when none).
    IDamageable* FollowingTarget() const { return _followingTarget.get(); }
    /// The forced-stop counter: 1 while held, -1 after a release, 0 before any.
    int Stops() const { return _stops; }
    /// Whether the frame routine last set the fighter walking.
    bool IsMoving() const { return _isMoving; }
    /// Whether the fighter has died.
    bool IsFighterDead() const { return _isDead; }
    /// The direction the model turns to.
    engine::Vector3 LookDirection() const { return _lookDirection; }
    /// How many target searches have run (diagnostics).
    int TargetSearchCount() const { return targetSearches_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    IDamageable* GetClosestTarget() const;
    void UpdateCurrentTarget();
    void OnTargetDeath(IDamageable* damageable, IDamageable* killer);
    void OnPlayerDeath(IDamageable* damageable, IDamageable* killer);
    void OnRegistryChanged(IDamageable* damageable) { CallUpdateTarget(damageable); }
    void UpdateLookPoint(engine::Vector3 offset);
    void UpdateFightIdleDirection(float directionX);
    engine::Routine TargetFinder();
    engine::Routine LookPointMove(engine::Vector3 offset);
    engine::Routine MoveToPositionRoutine(engine::Vector3 targetPosition, std::function<void()> onComplete);
    engine::Routine KnockBack(engine::Vector3 direction, float distance);

    int _stops = 0;
    bool _isMoving = false;
    bool _isDead = false;
    engine::Vector3 _lookDirection{0, 0, 0};
    engine::Ref<IDamageable> _followingTarget;
    engine::Vector3 lastLookPoint{0, 0, 0};
    engine::Coroutine targetFinder_;
    engine::Coroutine lookPointRoutine_;
    engine::Coroutine moveToPositionRoutine_;
    engine::Coroutine knockBackRoutine_;
    engine::Ref<DamageableManager> subscribedRegistry_;
    engine::Ref<Player> subscribedPlayer_;
    int targetSearches_ = 0;
};
