/*
 * Waits for a melee target, raises the activation event and fires the clip, while the damage lands
 * separately through FlyDamage.
 */
#include "game/combat/FlyAttack.h"

#include "game/audio/SoundCue.h"
#include "game/combat/PlayerAttacker.h"

void FlyAttack::FlyDamage() {
    if (HitNearestMeleeTarget()) SoundCues::Play(SoundCue::Kick);
}

engine::Routine FlyAttack::AttackAsync() {
    co_await WaitForMeleeTarget();
    AttackActivatedEvent.Raise(1.1f);
    FireTrigger("FlyAttack");
    co_await engine::WaitForSeconds(1.1f);
}
