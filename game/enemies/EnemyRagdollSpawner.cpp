/*
 * At death the living body is swapped for a ragdoll that takes over its pose, leaves the enemy's
 * hierarchy and is destroyed after kRemainsLife seconds. Launch then throws it, choosing the
 * bodies by the last projectile hit that OnLastHit stored.
 */
#include "game/enemies/EnemyRagdollSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/RemainsOutOfSight.h"

using engine::Vector3;

namespace {
// Gives every bone below `to` the local placement of the same-named bone below `from`.
void CopyPose(const engine::Transform* from, engine::Transform* to) {
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    // A bone without a namesake keeps its own pose, and so does everything below it.
    for (engine::Transform* child : to->children())
        if (const engine::Transform* match = from->Find(child->gameObject()->name)) CopyPose(match, child);
}
} // namespace

void EnemyRagdollSpawner::Start() {
    DeathEffect::Start();
    if (Enemy* hub = enemy.get()) {
        hub->LastHitPositionEvent.Add(this, &EnemyRagdollSpawner::OnLastHit);
        hitSource_ = hub;
    }
}

void EnemyRagdollSpawner::OnDestroy() {
    DeathEffect::OnDestroy();
    if (Enemy* hub = hitSource_.get())
        hub->LastHitPositionEvent.Remove(this, &EnemyRagdollSpawner::OnLastHit);
}

void EnemyRagdollSpawner::OnEnemyDeath(IDamageable* killer) {
    if (!enemyRangdoll && ragdollBuilder) ragdollBuilder(*this);
    if (engine::GameObject* ragdoll = enemyRangdoll.get()) {
        if (engine::Transform* living = poseSource.get()) {
            CopyPose(living, ragdoll->transform());
            // The root's copied local placement may be relative to another parent, so its world
            // placement is set as well, before the detaching below.
            ragdoll->transform()->SetPosition(living->position());
            ragdoll->transform()->SetRotation(living->rotation());
            living->gameObject()->SetActive(false);
        }
        ragdoll->transform()->SetParent(nullptr, true);
        ragdoll->SetActive(true);
        engine::Destroy(ragdoll, kRemainsLife);
        RemainsOutOfSight::Watch(ragdoll);
    }
    StartCoroutine(Launch(killer ? killer->Transform() : nullptr));
}

engine::Routine EnemyRagdollSpawner::Launch(engine::Ref<engine::Transform> killer) {
    co_await engine::WaitForSeconds(0.01f);
    Vector3 v = AwayFromKiller(killer.get(), transform()->position());
    v.y += engine::Random::Range(0.0f, 1.5f);
    const auto push = [&v](const engine::Ref<engine::Rigidbody>& ref, int lo, int hi) {
        const int m = engine::Random::Range(lo, hi);
        if (engine::Rigidbody* body = ref.get())
            body->AddForce(v * static_cast<float>(m), engine::ForceMode::VelocityChange);
    };
    if (bodys.empty()) co_return;
    // The stored point starts at zero, so a death without any projectile hit takes the low branch.
    // With six bodies that pushes indices 5, 4, 3 and 2; the test k <= n keeps a shorter list in
    // bounds.
    if (_lastHitPoint.y >= kHighHit) {
        push(bodys.front(), 100, 129);
        co_return;
    }
    const size_t n = bodys.size();
    for (size_t k = 1; k <= 4 && k <= n; ++k)
        push(bodys[n - k], 20, 29);
}
