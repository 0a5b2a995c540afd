#pragma once

#include "engine/animation/AnimationEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/player/IDamageable.h"

namespace engine {
class Animator;
}
class DamageableManager;
class Enemy;

/// An ordinary enemy's punch: while the fighter is in reach it winds up, blends the punch layer in,
/// fires "Punch", blends out and pauses. The punch clip's "DealDamage" event lands the hit.
class EnemyAttacker : public engine::Behaviour, public engine::AnimationEventListener {
public:
    /// The hub.
    engine::Ref<Enemy> enemy;
    /// Receives the trigger "Punch" and the weight of layer 1.
    engine::Ref<engine::Animator> anim;
    /// Wind-up between noticing the fighter in reach and starting the punch, seconds.
    float waitBeforeAttack = 0.25f;
    /// Pause after each punch, seconds.
    float attackRate = 3;
    /// Reach: the punch starts only when the distance to the fighter is at most this.
    float attackRange = 1.1f;

    /// Hits the fighter with the enemy's base damage (called by the punch clip's event).
    void DealDamage();
    /// Blends animator layer `targetLayer` to `targetValue` over 0.15 s.
    engine::Routine LayerWightChanger(int targetLayer, float targetValue);

    /// Damage of one punch.
    float Damage() const { return _damage; }
    /// The fighter's hub once known.
    IDamageable* Target() const { return _target.get(); }

    void Start() override;
    void OnDestroy() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;

private:
    void OnLoadEnemyData();
    void OnDamageableAdded(IDamageable* damageable);
    engine::Routine AttackLoop();
    engine::Routine Punch();

    float _damage = 0;
    engine::Ref<IDamageable> _target;
    engine::Ref<DamageableManager> waitingRegistry_;
    bool waitingForData_ = false;
};
