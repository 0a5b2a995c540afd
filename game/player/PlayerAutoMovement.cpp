/*
 * Steers the fighter from a shared target, look direction and stop counter. Registry changes and
 * the target's death each ask for one delayed search, which picks the nearest enemy and moves the
 * death subscription to it. Update reads that target every frame to turn the model, step along x
 * and shift the look point. Walks to a point and knock-backs run as coroutines: they raise the
 * stop counter, which makes Update skip its own walking, then release it when they end.
 */
#include "game/player/PlayerAutoMovement.h"

#include "engine/animation/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/DamageableManager.h"
#include "game/player/Player.h"

#include <cmath>

using engine::Mathf;
using engine::Time;
using engine::Vector3;

namespace {
constexpr float kTargetSearchDelay = 0.05f;
constexpr float kKnockBackDuration = 0.45f;
constexpr float kArrivalDistance = 0.1f;
// A frame of 0.02 s closes 5 × 0.02 = 0.1 of the remaining gap.
constexpr float kFacingBlendRate = 5.0f;
const Vector3 kFaceCamera(0, 0, -1);

// Unit direction from a to b, zero when the points (nearly) coincide.
Vector3 DirectionTo(const Vector3& from, const Vector3& to, float& distance) {
    // The distance is written even when the zero vector is returned; the threshold keeps the
    // division away from zero.
    distance = Mathf::Distance(from, to);
    return distance < 0.00001f ? Vector3(0, 0, 0) : (to - from) / distance;
}
} // namespace

bool PlayerAutoMovement::CanMove() const {
    // A release leaves the counter at -1, so any value of 0 or below counts as free.
    return _stops <= 0 && !_isDead && static_cast<bool>(_followingTarget);
}

void PlayerAutoMovement::Awake() {
    if (player) {
        player->DamageableDestroyEvent().Add(this, &PlayerAutoMovement::OnPlayerDeath);
        // The object actually subscribed to is remembered, so OnDestroy unsubscribes from it even
        // if the public field is changed later. The registry is remembered in the same way.
        subscribedPlayer_ = player.get();
    }
    if (auto* registry = DamageableManager::Instance()) {
        registry->AddDamageableEvent.Add(this, &PlayerAutoMovement::OnRegistryChanged);
        registry->RemoveDamageableEvent.Add(this, &PlayerAutoMovement::OnRegistryChanged);
        subscribedRegistry_ = registry;
    }
}

void PlayerAutoMovement::OnDestroy() {
    // The registry and the enemies outlive the fighter: leave nothing of ours in their lists.
    if (auto* registry = subscribedRegistry_.get()) {
        registry->AddDamageableEvent.Remove(this, &PlayerAutoMovement::OnRegistryChanged);
        registry->RemoveDamageableEvent.Remove(this, &PlayerAutoMovement::OnRegistryChanged);
    }
    if (auto* p = subscribedPlayer_.get())
        p->DamageableDestroyEvent().Remove(this, &PlayerAutoMovement::OnPlayerDeath);
    // Only the current target carries this handler, because UpdateCurrentTarget takes it off the
    // old target before adding it to the new one.
    if (auto* target = _followingTarget.get())
        target->DamageableDestroyEvent().Remove(this, &PlayerAutoMovement::OnTargetDeath);
    _followingTarget.Reset();
}

void PlayerAutoMovement::OnPlayerDeath(IDamageable*, IDamageable*) {
    _isDead = true;
}

// ---- Targets ----------------------------------------------------------------------------------

IDamageable* PlayerAutoMovement::GetClosestTarget() const {
    auto* registry = DamageableManager::Instance();
    if (!registry) return nullptr;
    const DamageableList* enemies = nullptr;
    if (!registry->HaveDamageable("Enemy", enemies)) return nullptr;
    const Vector3 here = transform()->position();
    IDamageable* best = nullptr;
    float bestDistance = 0;
    for (const auto& entry : *enemies) {
        IDamageable* enemy = entry.get();
        // An entry may refer to nothing, so it is skipped before its transform is read.
        if (!enemy) continue;
        const float distance = Mathf::Distance(here, enemy->Transform()->position());
        // Strictly nearer only: on equal distances the earlier-registered enemy stays.
        if (!best || distance < bestDistance) {
            best = enemy;
            bestDistance = distance;
        }
    }
    return best;
}

void PlayerAutoMovement::UpdateCurrentTarget() {
    ++targetSearches_;
    IDamageable* closest = GetClosestTarget();
    // Finding no enemy keeps the present target, and finding the same one returns early so the
    // death handler is not added twice.
    if (!closest || closest == _followingTarget.get()) return;
    if (auto* old = _followingTarget.get())
        old->DamageableDestroyEvent().Remove(this, &PlayerAutoMovement::OnTargetDeath);
    _followingTarget = closest;
    closest->DamageableDestroyEvent().Add(this, &PlayerAutoMovement::OnTargetDeath);
}

void PlayerAutoMovement::CallUpdateTarget(IDamageable*) {
    // Requests that arrive while a search is waiting share that search, so a burst of registry
    // changes costs one pass over the enemies.
    if (targetFinder_.IsRunning() || !gameObject()->activeInHierarchy()) return;
    targetFinder_ = StartCoroutine(TargetFinder());
}

engine::Routine PlayerAutoMovement::TargetFinder() {
    co_await engine::WaitForSeconds(kTargetSearchDelay);
    // The handle is cleared before searching, so a request made from here on can start a new wait.
    targetFinder_ = {};
    UpdateCurrentTarget();
}

void PlayerAutoMovement::OnTargetDeath(IDamageable* damageable, IDamageable*) {
    if (damageable) damageable->DamageableDestroyEvent().Remove(this, &PlayerAutoMovement::OnTargetDeath);
    // Without a target Update stands the fighter still and faces the camera until the delayed
    // search supplies another.
    _followingTarget.Reset();
    CallUpdateTarget(nullptr);
}

// ---- Frame routine ----------------------------------------------------------------------------

void PlayerAutoMovement::MovingState(bool canMove) {
    if (canMove == _isMoving) return;
    _isMoving = canMove;
    if (anim) anim->SetBool("Running", canMove);
}

void PlayerAutoMovement::UpdateFightIdleDirection(float directionX) {
    if (!anim) return;
    // The goal is 0 for a target on the positive x side and 1 otherwise, including straight ahead.
    // From 1 towards 0, a 0.02 s frame gives 0.9.
    const float goal = directionX > 0 ? 0.0f : 1.0f;
    const float old = anim->GetFloat("FightIdleDirection");
    const float t = Mathf::Clamp01(Time::deltaTime() * kFacingBlendRate);
    anim->SetFloat("FightIdleDirection", old + (goal - old) * t);
}

void PlayerAutoMovement::Update() {
    const float dt = Time::deltaTime();
    if (auto* model = graphics.get()) {
        const engine::Quaternion goal = Mathf::LookRotation(_lookDirection, Vector3(0, 1, 0));
        // The turn runs even during forced stops. At the default rate of 50 a 0.01 s frame covers
        // half the gap, and frames of 0.02 s or longer reach the goal at once.
        model->SetRotation(Mathf::QuatLerp(model->rotation(), goal, Mathf::Clamp01(dt * turnSpeed)));
    }

    // While held, this block is skipped, so the look direction stays as the running coroutine or
    // ChangeLookPoint set it.
    if (_stops <= 0) {
        IDamageable* target = _followingTarget.get();
        if (_isDead || !target) {
            if (body) body->SetVelocity(Vector3(0, 0, 0));
            _lookDirection = kFaceCamera;
        } else {
            const Vector3 here = transform()->position();
            float distance = 0;
            const Vector3 d = DirectionTo(here, target->Transform()->position(), distance);
            _lookDirection = Vector3(d.x * moveSpeed, 0, 0);
            UpdateFightIdleDirection(d.x);
            if (distance > stopDistance) {
                MovingState(true);
                UpdateLookPoint(Vector3(d.x * lookPointDistance, 0, 0));
                // The point ahead only gives the direction; the last argument caps the step. At
                // speed 10 and a 0.02 s frame the fighter advances at most 0.2 units.
                transform()->SetPosition(
                    Mathf::MoveTowards(here, here + Vector3(d.x * moveSpeed, 0, 0), dt * moveSpeed));
                // Leaving here keeps the idle calls below from cancelling the walking state just
                // set.
                return;
            }
        }
    }
    // Reached when the fighter is held, dead, without a target or already within stopDistance.
    MovingState(false);
    UpdateLookPoint(Vector3(0, 0, 0));
}

// ---- Look point -------------------------------------------------------------------------------

void PlayerAutoMovement::UpdateLookPoint(Vector3 offset) {
    const Vector3 delta = offset - lastLookPoint;
    // Update calls this every frame, so an unchanged offset must not restart the shift. The
    // squared limit 1e-10 ignores changes shorter than 0.00001 units.
    if (glm::dot(delta, delta) < 1e-10f) return;
    lastLookPoint = offset;
    StopCoroutine(lookPointRoutine_);
    lookPointRoutine_ = StartCoroutine(LookPointMove(offset));
}

engine::Routine PlayerAutoMovement::LookPointMove(Vector3 offset) {
    if (!lookPoint) co_return;
    // Starting from the present position lets a new shift take over from an interrupted one
    // without a jump.
    const Vector3 start = lookPoint->localPosition();
    const float duration = lookPointSpeed;
    float timer = 0;
    while (timer < duration) {
        // Clamping the timer makes the last step use a factor of exactly 1, so the look point
        // lands on the offset.
        timer = Mathf::Clamp(timer + Time::deltaTime(), 0.0f, duration);
        // Checked again after each wait, since the look point may be destroyed between frames.
        if (!lookPoint) co_return;
        lookPoint->SetLocalPosition(Mathf::Lerp(start, offset, Mathf::Clamp01(timer / duration)));
        co_await engine::WaitForEndOfFrame();
    }
}

// ---- Services for the level flow and the weapons ----------------------------------------------

void PlayerAutoMovement::ForceStop(bool stop) {
    if (stop) {
        // The value is assigned, not counted: repeated holds stay at 1 and a single release ends
        // them all.
        _stops = 1;
        if (body) body->SetVelocity(Vector3(0, 0, 0));
    } else {
        _stops = -1;
    }
}

void PlayerAutoMovement::FreezeRigidbody() {
    if (body)
        body->constraints =
            engine::RigidbodyConstraints::FreezePosition | engine::RigidbodyConstraints::FreezeRotation;
}

void PlayerAutoMovement::UnFreezeRigidbody() {
    using C = engine::RigidbodyConstraints;
    if (body) body->constraints = C::FreezePositionX | C::FreezePositionZ | C::FreezeRotation;
}

void PlayerAutoMovement::ChangeLookPoint(Vector3 targetOffset) {
    // This lasts only while the fighter is held; otherwise Update writes its own direction every
    // frame.
    _lookDirection = targetOffset;
}

void PlayerAutoMovement::MoveToPosition(Vector3 targetPosition, std::function<void()> onComplete) {
    // A walk that is replaced stops where it is, and its onComplete is not called.
    StopCoroutine(moveToPositionRoutine_);
    moveToPositionRoutine_ = StartCoroutine(MoveToPositionRoutine(targetPosition, std::move(onComplete)));
}

engine::Routine PlayerAutoMovement::MoveToPositionRoutine(Vector3 targetPosition,
                                                          std::function<void()> onComplete) {
    // The hold comes first so that Update stops stepping the transform while this routine moves
    // it.
    ForceStop(true);
    FreezeRigidbody();
    targetPosition.z = 0;
    if (anim) anim->SetBool("Running", true);
    for (;;) {
        const Vector3 here = transform()->position();
        // The walk is along the floor: the goal counts as reached by its x alone, so a fighter
        // thrown above or below the floor's height still arrives.
        float distance = 0;
        // With y and z zeroed, d.x is 1 or -1 whenever the goal is not yet reached: from x = 3 to
        // x = 5 the distance is 2 and d.x is 1.
        const Vector3 d = DirectionTo(Vector3(here.x, 0, 0), Vector3(targetPosition.x, 0, 0), distance);
        if (distance < kArrivalDistance) break;
        _lookDirection = Vector3(d.x * moveSpeed, 0, 0);
        UpdateFightIdleDirection(d.x);
        // Never step past the goal along x, so a long frame cannot make the fighter swing around it.
        const float step = std::min(Time::deltaTime() * moveSpeed, std::abs(targetPosition.x - here.x));
        transform()->SetPosition(Mathf::MoveTowards(here, here + Vector3(d.x * moveSpeed, 0, 0), step));
        co_await engine::WaitForEndOfFrame();
    }
    if (anim) anim->SetBool("Running", false);
    ForceStop(false);
    UnFreezeRigidbody();
    // Called last, after the release, so a hold started by the callback is not undone here.
    if (onComplete) onComplete();
}

void PlayerAutoMovement::ApplyKnockBack(Vector3 direction, float knockBackTime) {
    // The stopped knock-back never reaches its own release; the new one holds again and releases
    // at its end.
    StopCoroutine(knockBackRoutine_);
    knockBackRoutine_ = StartCoroutine(KnockBack(Vector3(direction.x, 0, 0), knockBackTime));
}

engine::Routine PlayerAutoMovement::KnockBack(Vector3 direction, float distance) {
    ForceStop(true);
    FreezeRigidbody();
    const Vector3 start = transform()->position();
    // From x = 5 with direction -1 and distance 2 the end is x = 3, and a curve value of 0.5 puts
    // the fighter at x = 4.
    const Vector3 end = start + direction * distance;
    float timer = 0;
    while (timer < kKnockBackDuration) {
        timer = Mathf::Clamp(timer + Time::deltaTime(), 0.0f, kKnockBackDuration);
        // Clamping keeps the fighter between start and end even if the curve overshoots. The final
        // position follows the curve's value at 1, so the full distance needs a curve that ends at
        // 1.
        const float progress = Mathf::Clamp01(knockBackCurve.Evaluate(timer / kKnockBackDuration));
        transform()->SetPosition(Mathf::Lerp(start, end, progress));
        co_await engine::WaitForEndOfFrame();
    }
    ForceStop(false);
    UnFreezeRigidbody();
}
