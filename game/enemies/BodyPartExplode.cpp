/*
 * Turns a death into flying rigid bodies, with the parts let go before the object that held them
 * is switched off.
 */
#include "game/enemies/BodyPartExplode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/RemainsOutOfSight.h"

using engine::Vector3;

void BodyPartExplode::OnEnemyDeath(IDamageable* killer) {
    if (bodyParts.empty() && partsBuilder) partsBuilder(*this);
    const Vector3 d = AwayFromKiller(killer ? killer->Transform() : nullptr, transform()->position());
    // A killer straight along -x gives d = (1, 0, 0) and a push of (5, 5, 0); without a killer the
    // parts go straight up at (0, 5, 0).
    const Vector3 push = Vector3(d.x, d.y + 1, d.z) * 5.0f;
    for (const auto& ref : bodyParts) {
        engine::Rigidbody* part = ref.get();
        if (!part) continue;
        part->transform()->SetParent(nullptr, true);
        part->gameObject()->SetActive(true);
        part->AddForce(push, engine::ForceMode::VelocityChange);
        engine::Destroy(part->gameObject(), kRemainsLife);
        RemainsOutOfSight::Watch(part->gameObject());
    }
    gameObject()->SetActive(false);
}
