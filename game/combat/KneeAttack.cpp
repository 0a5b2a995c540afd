/*
 * Waits for a melee target and fires the clip, while the damage and its sound come from DealDamage
 * when a target is hit.
 */
#include "game/combat/KneeAttack.h"

#include "game/audio/SoundCue.h"
#include "game/combat/PlayerAttacker.h"

void KneeAttack::DealDamage() {
    if (HitNearestMeleeTarget()) SoundCues::Play(SoundCue::Knee);
}

engine::Routine KneeAttack::AttackAsync() {
    co_await WaitForMeleeTarget();
    AttackActivatedEvent.Raise(0.25f);
    FireTrigger("KneeAttack");
    co_await engine::WaitForSeconds(0.25f);
}
