/*
 * Each frame Update turns the model to the fighter and then does one of three things: steps back
 * out of a crowded queue, walks a step along x, or stands. All enabled walkers share one list,
 * sorted by x on first use in a frame, from which QueueLimit finds the neighbour ahead. A push
 * runs as a coroutine that writes the transform itself, while the _forceStop counter keeps Update
 * from walking. Start finds the fighter or waits for the registry to announce one; until then
 * Update does nothing.
 */
#include "game/enemies/EnemyMovement.h"

#include "engine/animation/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/Enemy.h"
#include "game/player/DamageableManager.h"

using engine::Mathf;
using engine::Vector3;
using C = engine::RigidbodyConstraints;

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr float kKnockBackDuration = 1.0f;
// Enemies this far apart in height stand on different floors and never queue behind each other.
constexpr float kSameFloor = 1.0f;
} // namespace

bool EnemyMovement::IsAlive() const {
    return enemy && enemy->IsAlive;
}

bool EnemyMovement::CanMove() const {
    return _forceStop <= 0 && static_cast<bool>(_target) && IsAlive();
}

void EnemyMovement::Start() {
    if (enemy) {
        enemy->DamageableDestroyEvent().Add(this, &EnemyMovement::OnDeath);
        subscribedDeath_ = true;
    }
    auto* registry = DamageableManager::Instance();
    if (!registry) return;
    const DamageableList* players = nullptr;
    if (registry->HaveDamageable("Player", players)) {
        for (const auto& p : *players)
            if (p) {
                _target = p->Transform();
                break;
            }
    } else {
        registry->AddDamageableEvent.Add(this, &EnemyMovement::OnDamageableAdded);
        waitingRegistry_ = registry;
    }
}

void EnemyMovement::OnEnable() {
    line_.push_back(this);
    // The lineIndex_ values are stale once the list changes, so joining or leaving forces a new
    // sort before the next lookup.
    lineSortedFrame_ = -1;
}

void EnemyMovement::OnDisable() {
    std::erase(line_, this);
    lineSortedFrame_ = -1;
}

void EnemyMovement::SortLine() {
    if (lineSortedFrame_ == engine::Time::frameCount()) return;
    lineSortedFrame_ = engine::Time::frameCount();
    std::vector<std::pair<float, EnemyMovement*>> keyed;
    keyed.reserve(line_.size());
    for (EnemyMovement* m : line_)
        keyed.emplace_back(m->transform()->position().x, m);
    // A stable sort keeps walkers at the same x in their previous order, so which of them yields
    // does not flip from frame to frame.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) {
        line_[i] = keyed[i].second;
        line_[i]->lineIndex_ = i;
    }
}

// Example: at x 0 heading for 10, with both radii 0.5 and the next walker at 4, the limit is 4 - 1
// = 3. With two walkers on one spot, only the one further from the fighter in list order finds the
// other ahead, so just one gives way.
std::optional<float> EnemyMovement::QueueLimit(float here, float towards) const {
    if (bodyRadius <= 0 || here == towards) return std::nullopt;
    SortLine();
    const float y = transform()->position().y;
    const bool up = towards > here;
    // The nearest living walker ahead, between this one and where it is heading.
    const EnemyMovement* ahead = nullptr;
    float aheadX = 0;
    // The condition is tested before i moves, so the unsigned index neither wraps below 0 nor runs
    // past the end.
    for (size_t i = lineIndex_; up ? i + 1 < line_.size() : i > 0;) {
        i = up ? i + 1 : i - 1;
        const EnemyMovement* other = line_[i];
        if (other->bodyRadius <= 0 || !other->IsAlive()) continue;
        const Vector3 there = other->transform()->position();
        if (std::abs(there.y - y) >= kSameFloor) continue;
        if (up ? there.x > towards : there.x < towards) break; // beyond the fighter: not in the way
        ahead = other;
        aheadX = there.x;
        break;
    }
    if (!ahead) return std::nullopt;
    const float room = bodyRadius + ahead->bodyRadius;
    return up ? aheadX - room : aheadX + room;
}

void EnemyMovement::OnDestroy() {
    if (auto* registry = waitingRegistry_.get())
        registry->AddDamageableEvent.Remove(this, &EnemyMovement::OnDamageableAdded);
    if (subscribedDeath_ && enemy) enemy->DamageableDestroyEvent().Remove(this, &EnemyMovement::OnDeath);
}

void EnemyMovement::OnDamageableAdded(IDamageable* damageable) {
    if (!damageable || damageable->Type() != "Player") return;
    _target = damageable->Transform();
    if (auto* registry = waitingRegistry_.get())
        registry->AddDamageableEvent.Remove(this, &EnemyMovement::OnDamageableAdded);
    waitingRegistry_.Reset();
}

void EnemyMovement::OnDeath(IDamageable*, IDamageable*) {
    StopCoroutine(_knockBackCoroutine);
}

void EnemyMovement::Update() {
    engine::Transform* target = _target.get();
    if (!target) return;
    const Vector3 here = transform()->position();
    const Vector3 there = target->position();
    const float distance = Mathf::Distance(here, there);
    const Vector3 d = distance < 0.00001f ? Vector3(0, 0, 0) : (there - here) / distance;
    if (graphic && distance >= 0.00001f) graphic->SetRotation(Mathf::LookRotation(d, Vector3(0, 1, 0)));

    const bool wantsToWalk = CanMove() && distance > stopDistance;
    // The queue: the farthest the enemy may stand towards the fighter without walking into the one ahead.
    const std::optional<float> limit = CanMove() ? QueueLimit(here.x, there.x) : std::nullopt;
    const bool up = there.x > here.x;
    const float reach = engine::Time::deltaTime() * accelerationSpeed;
    if (limit && (up ? here.x > *limit : here.x < *limit)) {
        // Pushed into the line: steps back to its place.
        if (anim) anim->SetBool("Running", true);
        transform()->SetPosition(Vector3(Mathf::MoveTowards(here.x, *limit, reach), here.y, here.z));
        return;
    }
    Vector3 next = here;
    if (wantsToWalk) {
        // The step is the shorter of reach and the length of d.x * moveSpeed: at d.x 1, both
        // speeds 5 and a frame of 0.02 s it is 0.1, while a fighter almost straight overhead gives
        // nearly none.
        const Vector3 goal(here.x + d.x * moveSpeed, here.y, here.z);
        next = Mathf::MoveTowards(here, goal, reach);
        // Stopping exactly on the limit makes next equal here in later frames, which is how a
        // queued enemy is told to stand.
        if (limit) next.x = up ? std::min(next.x, *limit) : std::max(next.x, *limit);
    }
    const bool heldByQueue = limit && next == here;
    if (anim) anim->SetBool("Running", wantsToWalk && !heldByQueue);
    if (wantsToWalk && !heldByQueue) transform()->SetPosition(next);
}

void EnemyMovement::ApplyKnockBack(float range) {
    if (!IsAlive()) return;
    if (_knockBackCoroutine.IsRunning()) {
        StopCoroutine(_knockBackCoroutine);
        _knockBackCoroutine = {};
        // The stopped coroutine never reaches its own decrement, so its hold is dropped here; the
        // counter goes 1, 0, 1 instead of climbing with each renewed push.
        --_forceStop;
    }
    ++_forceStop;
    const Vector3 direction = graphic ? -graphic->forward() : -transform()->forward();
    _knockBackCoroutine = StartCoroutine(KnockBack(direction, range));
}

engine::Routine EnemyMovement::KnockBack(Vector3 direction, float range) {
    if (body) body->constraints = C::FreezePosition | C::FreezeRotation;
    const Vector3 start = transform()->position();
    // Only x follows the direction, and z ends at 0, so a push also draws the enemy back onto that
    // plane.
    const Vector3 end(start.x + direction.x * range, start.y, 0);
    float timer = 0;
    while (timer < kKnockBackDuration) {
        // Clamping makes the last pass use exactly the full duration, so the curve is read at 1
        // and the push ends on its final value.
        timer = Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, kKnockBackDuration);
        const float progress = Mathf::Clamp01(knockBackCurve.Evaluate(timer / kKnockBackDuration));
        transform()->SetPosition(Mathf::Lerp(start, end, progress));
        co_await engine::WaitForEndOfFrame();
    }
    if (body) body->constraints = C::FreezeRotation | C::FreezePositionZ;
    _knockBackCoroutine = {};
    --_forceStop;
}

void EnemyMovement::ForceStop(bool stop) {
    if (stop) {
        // The counter is set, not stepped, so repeated holds do not add up and one release ends
        // them.
        _forceStop = 1;
        return;
    }
    _forceStop = -1;
    if (body) body->MovePosition(transform()->position());
}

void EnemyMovement::ResetKnockBack() {
    StopCoroutine(_knockBackCoroutine);
    _knockBackCoroutine = {};
}
