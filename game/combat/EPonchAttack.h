#pragma once

#include "game/combat/AnimEvent.h"
#include "game/combat/Attack.h"

#include <memory>

namespace engine {
class Animator;
}
class Enemy;

/// The punch of an enemy that fights with moves: the same timing as the fighter's punch, 10 damage
/// per hit, credited to the enemy. Works on whichever object carries its attacker.
class EPonchAttack : public Attack {
public:
    /// The hook registered with the attacker's animation-event dispatcher; it calls DealDamage from
    /// the start (templates name it and may add more callbacks).
    std::shared_ptr<AnimEvent> attackEvent = std::make_shared<AnimEvent>();
    /// The enemy credited with the hits (may be empty).
    engine::Ref<Enemy> _enemy;

    EPonchAttack();

    /// Hits the nearest melee target for 10 (bound to the clip's event).
    void DealDamage();

    /// Sets the attacker, registers the hook on the attacker's object and takes its animator.
    void LoadAttackManager(PlayerAttacker* playerAttacker) override;
    engine::Routine AttackAsync() override;

private:
    engine::Ref<engine::Animator> _anim;
};
