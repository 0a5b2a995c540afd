/*
 * Reacts to the hub's destroy event by freezing the body, playing pooled particles and scheduling
 * the object's removal. The particles have their own lifetime, deathDelay, which is much longer
 * than the object's remaining 0.1 seconds by default.
 */
#include "game/enemies/EnemyDeath.h"

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/Enemy.h"
#include "game/framework/ParticlePool.h"

using engine::Vector3;

namespace {
constexpr float kRemoveDelay = 0.1f;
constexpr float kParticleHeight = 2.0f;
} // namespace

void EnemyDeath::Start() {
    if (!enemy) return;
    enemy->DamageableDestroyEvent().Add(this, &EnemyDeath::OnDeath);
    subscribed_ = true;
}

void EnemyDeath::OnDestroy() {
    if (subscribed_ && enemy) enemy->DamageableDestroyEvent().Remove(this, &EnemyDeath::OnDeath);
}

void EnemyDeath::OnDeath(IDamageable*, IDamageable* killer) {
    // A kinematic body no longer answers to forces or collisions, so the corpse stays put until it
    // is removed.
    if (body) body->isKinematic = true;
    const Vector3 here = transform()->position();
    Vector3 direction(0, 0, 0);
    if (killer && killer->Transform()) {
        const Vector3 away = here - killer->Transform()->position();
        const float length = glm::length(away);
        // From a killer at (0, 0, 0) to an enemy at (3, 0, 4) the length is 5 and the direction
        // (0.6, 0, 0.8). The threshold avoids dividing by a length near zero.
        if (length >= 0.00001f) direction = away / length;
    }

    if (deathExplosion) {
        if (auto* burst = ParticlePool::Play(*deathExplosion, here, 1, false)) {
            burst->SetForward(Vector3(0, 0, 1));
            burst->ParticleDuration = deathDelay;
            burst->CountDown();
        }
    }
    if (deathParticle.empty()) {
        engine::Debug::LogError("EnemyDeath on '" + gameObject()->name +
                                "': deathParticle is empty, no death effect");
    } else {
        const int pick = engine::Random::Range(0, static_cast<int>(deathParticle.size()) - 1);
        if (const auto* prefab = deathParticle[static_cast<size_t>(pick)]) {
            if (auto* effect = ParticlePool::Play(*prefab, here + Vector3(0, kParticleHeight, 0), 1, false)) {
                effect->SetForward(direction);
                effect->ParticleDuration = deathDelay;
                effect->CountDown();
            }
        }
    }
    // Reached even when no particles could play. The delay keeps the object available to listeners
    // called later in the same destroy event.
    engine::Destroy(gameObject(), kRemoveDelay);
}
