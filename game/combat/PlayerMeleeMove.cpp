/*
 * Splits a strike in two: the derived routine waits for a target and fires the trigger, and the
 * animation hook later calls OnImpact, which can use HitNearestMeleeTarget. Start connects the
 * hook to the fighter's dispatcher.
 */
#include "game/combat/PlayerMeleeMove.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/combat/AAnimationEventTrigger.h"
#include "game/combat/PlayerAttacker.h"
#include "game/player/DamagePack.h"
#include "game/player/Player.h"
#include "game/player/PlayerStats.h"

PlayerMeleeMove::PlayerMeleeMove() {
    // The record may outlive the move in the dispatcher's list: it calls the move only while it lives.
    animEvent->events.Add([self = engine::Ref<PlayerMeleeMove>(this)] {
        // OnImpact is pure virtual here, so the constructor just stores the call for later, when
        // the derived move is complete.
        if (PlayerMeleeMove* move = self.get()) move->OnImpact();
    });
}

void PlayerMeleeMove::Start() {
    Player* hub = Player::Instance();
    _player = hub;
    if (!hub) return;
    if (auto* dispatcher = hub->gameObject()->GetComponent<AAnimationEventTrigger>())
        dispatcher->AddEvent(animEvent);
    _anim = hub->gameObject()->GetComponent<engine::Animator>();
}

bool PlayerMeleeMove::HitNearestMeleeTarget() {
    PlayerAttacker* attacker = AttackManager.get();
    IDamageable* target = nullptr;
    if (!attacker || !attacker->HaveMeleeTarget(target)) return false;
    // Without stats the hit still lands, with 0 damage, and the method returns true.
    const float damage = playerStats ? playerStats->Damage() : 0.0f;
    target->TakeDamage(DamagePack(damage, _player.get()));
    return true;
}

engine::Routine PlayerMeleeMove::WaitForMeleeTarget() {
    // The target found is discarded, because the hit looks up the nearest one afresh at impact.
    co_await engine::WaitUntil([this] {
        IDamageable* target = nullptr;
        return AttackManager && AttackManager->HaveMeleeTarget(target);
    });
}

void PlayerMeleeMove::FireTrigger(const char* trigger) {
    if (_anim) _anim->SetTrigger(trigger);
}
