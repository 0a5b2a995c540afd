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

namespace {
constexpr float kKnockBackDuration = 1.0f;
}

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

    const bool walking = CanMove() && distance > stopDistance;
    if (anim) anim->SetBool("Running", walking);
    if (!walking) return;
    const Vector3 goal(here.x + d.x * moveSpeed, here.y, here.z);
    transform()->SetPosition(Mathf::MoveTowards(here, goal, engine::Time::deltaTime() * accelerationSpeed));
}

void EnemyMovement::ApplyKnockBack(float range) {
    if (!IsAlive()) return;
    if (_knockBackCoroutine.IsRunning()) {
        StopCoroutine(_knockBackCoroutine);
        _knockBackCoroutine = {};
        --_forceStop;
    }
    ++_forceStop;
    const Vector3 direction = graphic ? -graphic->forward() : -transform()->forward();
    _knockBackCoroutine = StartCoroutine(KnockBack(direction, range));
}

engine::Routine EnemyMovement::KnockBack(Vector3 direction, float range) {
    if (body) body->constraints = C::FreezePosition | C::FreezeRotation;
    const Vector3 start = transform()->position();
    const Vector3 end(start.x + direction.x * range, start.y, 0);
    float timer = 0;
    while (timer < kKnockBackDuration) {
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
