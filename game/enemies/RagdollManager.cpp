/*
 * Keeps the bone bodies and colliders disabled while the enemy lives, then at death detaches the
 * visual body, hands it to the physics and throws it away from the killer. Start prepares the
 * lists, OnEnemyDeath switches everything over in one call, and the Launch coroutine applies the
 * forces a moment later. The detached body has its own timed destruction and is also watched for
 * an earlier one.
 */
#include "game/enemies/RagdollManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/RemainsOutOfSight.h"

using engine::Vector3;

void RagdollManager::Start() {
    DeathEffect::Start();
    for (const auto& c : colliders)
        if (c) c->SetEnabled(false);
    for (const auto& b : bodys)
        if (engine::Rigidbody* body = b.get()) {
            body->isKinematic = true;
            body->SetEnabled(false); // no cost in the simulation while the enemy lives
        }
}

void RagdollManager::OnEnemyDeath(IDamageable* killer) {
    // Comes first because Watch gathers the rigidbodies present when it is called, and the loops
    // below enable what the builder has listed.
    if (bodys.empty() && bodyBuilder) bodyBuilder(*this);
    if (engine::Transform* g = graphics.get()) {
        g->SetParent(nullptr, true);
        engine::Destroy(g->gameObject(), kRemainsLife);
        RemainsOutOfSight::Watch(g->gameObject());
    }
    if (engine::Collider* c = mainCollider.get()) c->SetEnabled(false);
    for (const auto& c : colliders)
        if (c) c->SetEnabled(true);
    for (const auto& b : bodys)
        if (engine::Rigidbody* body = b.get()) {
            body->isKinematic = false;
            body->SetEnabled(true);
        }
    if (engine::Animator* a = anim.get()) a->SetEnabled(false);
    StartCoroutine(Launch(killer ? killer->Transform() : nullptr));
}

engine::Routine RagdollManager::Launch(engine::Ref<engine::Transform> killer) {
    co_await engine::WaitForSeconds(0.01f);
    // The killer is looked up only after the wait, so one destroyed meanwhile arrives here as
    // null.
    const Vector3 d = AwayFromKiller(killer.get(), transform()->position());
    const float lift = engine::Random::Range(0.0f, 1.0f);
    const Vector3 push(d.x, d.y + lift, d.z);
    for (size_t i = 0; i < bodys.size(); ++i) {
        engine::Rigidbody* body = bodys[i].get();
        if (i == 0) {
            const int m = engine::Random::Range(20, 29);
            if (body) body->AddForce(push * static_cast<float>(m), engine::ForceMode::VelocityChange);
            continue;
        }
        // Both draws come before the null check, so a missing body uses up its random numbers too
        // and later bodies get the same ones either way.
        const int m = engine::Random::Range(10, 14);
        const Vector3 spin(static_cast<float>(engine::Random::Range(0, 359)),
                           static_cast<float>(engine::Random::Range(0, 179)),
                           static_cast<float>(engine::Random::Range(0, 179)));
        if (!body) continue;
        body->AddForce(push * static_cast<float>(m), engine::ForceMode::VelocityChange);
        body->AddTorque(spin, engine::ForceMode::VelocityChange);
    }
}
