/*
 * Subscribes to the enemy's damage event at start and answers each hit with a pooled burst, placed
 * at hit height and aimed along the horizontal line from attacker to enemy.
 */
#include "game/enemies/HitSparks.h"

#include "engine/core/Transform.h"
#include "game/enemies/Enemy.h"
#include "game/framework/ParticlePool.h"
#include "game/player/DamagePack.h"

using engine::Vector3;

void HitSparks::Start() {
    if (!enemy) return;
    enemy->TakeDamageEvent.Add(this, &HitSparks::OnHit);
    // Kept apart from the public field, so OnDestroy unsubscribes from this same enemy even if the
    // field has changed since.
    _subscribed = enemy;
}

void HitSparks::OnDestroy() {
    if (Enemy* hub = _subscribed.get()) hub->TakeDamageEvent.Remove(this, &HitSparks::OnHit);
}

void HitSparks::OnHit(const DamagePack& damagePack) {
    if (!spark) return;
    const Vector3 here = transform()->position() + Vector3(0, height, 0);
    // Without an attacker the sparks start in front of the body and spray towards the camera.
    Vector3 away(0, 0, -1);
    Vector3 start = here + away * towardsAttacker;
    if (IDamageable* attacker = damagePack.Attacker.get(); attacker && attacker->Transform()) {
        Vector3 d = here - attacker->Transform()->position();
        d.y = 0;
        // An attacker straight above or below leaves no horizontal direction to normalise, so the
        // defaults stay.
        if (glm::length(d) > 0.00001f) {
            away = glm::normalize(d);
            // With the attacker at x = 2 and the enemy at 0, away is -1 and the start lies at x =
            // 0.35.
            start = here - away * towardsAttacker;
        }
    }
    if (ParticlePool* burst = ParticlePool::Play(*spark, start, 1, true)) burst->SetForward(away);
}
