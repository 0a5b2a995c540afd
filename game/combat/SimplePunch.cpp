/*
 * Runs one punch as a timed sequence: wait for a melee target, blend layer 1 in, trigger, hold,
 * blend out. Only a landed hit plays the sound.
 */
#include "game/combat/SimplePunch.h"

#include "game/audio/SoundCue.h"
#include "game/combat/PlayerAttacker.h"

void SimplePunch::DealDamage() {
    if (HitNearestMeleeTarget()) SoundCues::Play(SoundCue::Punch);
}

engine::Routine SimplePunch::AttackAsync() {
    co_await WaitForMeleeTarget();
    AttackActivatedEvent.Raise(0.4f);
    if (AttackManager) co_await AttackManager->LerpAnimationLayer(1, 1);
    FireTrigger("Punch");
    co_await engine::WaitForSeconds(0.4f);
    if (AttackManager) co_await AttackManager->LerpAnimationLayer(1, 0);
}
