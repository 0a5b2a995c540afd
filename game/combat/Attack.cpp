/*
 * Default move: announces one second of active time, yet its own sequence ends after a single
 * frame.
 */
#include "game/combat/Attack.h"

#include "game/combat/PlayerAttacker.h"

void Attack::LoadAttackManager(PlayerAttacker* playerAttacker) {
    AttackManager = playerAttacker;
}

engine::Routine Attack::AttackAsync() {
    AttackActivatedEvent.Raise(1.0f);
    co_await engine::NextFrame();
}
