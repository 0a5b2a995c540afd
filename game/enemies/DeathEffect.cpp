/*
 * Ties an effect to the hub's destroy event: Start subscribes, and the first death or OnDestroy,
 * whichever comes first, ends the subscription.
 */
#include "game/enemies/DeathEffect.h"

#include "engine/core/Transform.h"
#include "game/enemies/Enemy.h"

using engine::Vector3;

Vector3 DeathEffect::AwayFromKiller(const engine::Transform* killer, Vector3 from) {
    if (!killer) return Vector3(0);
    const Vector3 d = from - killer->position();
    const float length = glm::length(d);
    return length < 0.00001f ? Vector3(0) : d / length;
}

void DeathEffect::Start() {
    if (Enemy* hub = enemy.get()) {
        hub->DamageableDestroyEvent().Add(this, &DeathEffect::OnDeath);
        subscribed_ = hub;
    }
}

void DeathEffect::OnDestroy() {
    Unsubscribe();
}

void DeathEffect::Unsubscribe() {
    if (Enemy* hub = subscribed_.get()) hub->DamageableDestroyEvent().Remove(this, &DeathEffect::OnDeath);
    subscribed_.Reset();
}

void DeathEffect::OnDeath(IDamageable*, IDamageable* killer) {
    // Leaving the event before the effect runs keeps it to one run; the reset reference also makes
    // the later call from OnDestroy do nothing.
    Unsubscribe();
    OnEnemyDeath(killer);
}
