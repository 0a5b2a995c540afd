#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

class Enemy;
class ParticlePool;
struct DamagePack;

/// A burst of sparks where a hit lands on an enemy, sprayed away from the attacker; the sparks come
/// from a pool, as every hit of the fight plays one.
class HitSparks : public engine::Component {
public:
    /// The hub whose hits show sparks.
    engine::Ref<Enemy> enemy;
    /// The pooled spark burst.
    const engine::Prefab<ParticlePool>* spark = nullptr;
    /// Height of the hit above the enemy's feet.
    float height = 1.3f;
    /// How far towards the attacker the sparks start, so that they show in front of the body.
    float towardsAttacker = 0.35f;

    void Start() override;
    void OnDestroy() override;

private:
    void OnHit(const DamagePack& damagePack);
    engine::Ref<Enemy> _subscribed;
};
