/*
 * Plays an enemy's punch in two separate strands. AttackAsync waits for a melee target, raises
 * animation layer 1, sets the trigger and holds; the damage comes from the clip's event, through
 * attackEvent, to DealDamage. LoadAttackManager has to run first, as it connects both strands.
 */
#include "game/combat/EPonchAttack.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/combat/AAnimationEventTrigger.h"
#include "game/combat/PlayerAttacker.h"
#include "game/enemies/Enemy.h"
#include "game/player/DamagePack.h"

namespace {
constexpr float kPunchDamage = 10.0f;
constexpr float kPunchHold = 0.4f;
} // namespace

EPonchAttack::EPonchAttack() {
    // The callback holds a Ref because the dispatcher shares the record and may keep it longer
    // than the move lives.
    attackEvent->events.Add([self = engine::Ref<EPonchAttack>(this)] {
        if (EPonchAttack* move = self.get()) move->DealDamage();
    });
}

void EPonchAttack::LoadAttackManager(PlayerAttacker* playerAttacker) {
    AttackManager = playerAttacker;
    if (!playerAttacker) return;
    engine::GameObject* owner = playerAttacker->gameObject();
    if (auto* dispatcher = owner->GetComponent<AAnimationEventTrigger>()) dispatcher->AddEvent(attackEvent);
    _anim = owner->GetComponent<engine::Animator>();
}

void EPonchAttack::DealDamage() {
    PlayerAttacker* attacker = AttackManager.get();
    IDamageable* target = nullptr;
    // The target is looked up again at the moment of the hit, so one that has left melee range
    // takes no damage.
    if (!attacker || !attacker->HaveMeleeTarget(target)) return;
    target->TakeDamage(DamagePack(kPunchDamage, _enemy.get()));
}

engine::Routine EPonchAttack::AttackAsync() {
    co_await engine::WaitUntil([this] {
        IDamageable* target = nullptr;
        return AttackManager && AttackManager->HaveMeleeTarget(target);
    });
    AttackActivatedEvent.Raise(kPunchHold);
    if (AttackManager) co_await AttackManager->LerpAnimationLayer(1, 1);
    if (_anim) _anim->SetTrigger("Punch");
    co_await engine::WaitForSeconds(kPunchHold);
    // The attacker may have gone during the hold, so it is checked again before the layer is
    // lowered.
    if (AttackManager) co_await AttackManager->LerpAnimationLayer(1, 0);
}
