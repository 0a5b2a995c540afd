/*
 * Runs the turn of a timed skill: old weapons go, new ones come out, and a separate coroutine
 * removes them later. The turn itself ends after TurnWait, so weapons can outlast it. The duration
 * is cached from the skill data at start and on each change event.
 */
#include "game/combat/TimedSkillAttack.h"

#include "engine/core/Debug.h"
#include "game/combat/SkillDataHolder.h"

void TimedSkillAttack::Start() {
    if (skillDataHolder) {
        skillDataHolder->ValueChangedEvent.Add(this, &TimedSkillAttack::OnValueChanged);
        subscribed_ = true;
    }
    OnValueChanged();
}

void TimedSkillAttack::OnDestroy() {
    if (subscribed_ && skillDataHolder)
        skillDataHolder->ValueChangedEvent.Remove(this, &TimedSkillAttack::OnValueChanged);
}

void TimedSkillAttack::OnValueChanged() {
    if (!skillDataHolder) return;
    if (const SkillDataPack* pack = skillDataHolder->GetSkillDataPack("Duration"))
        _duration = pack->Value;
    else
        engine::Debug::LogError("skill data \"" + skillDataHolder->name + "\" has no \"Duration\" value");
}

engine::Routine TimedSkillAttack::AttackAsync() {
    // Stopped first, or the previous turn's timer would remove the new weapons early.
    StopCoroutine(timer_);
    DespawnWeapons();
    AttackActivatedEvent.Raise(_duration);
    // A turn that put nothing out isn't counted.
    if (SpawnWeapons() > 0) PowerWeaponTally::Count(Kind());
    timer_ = StartCoroutine(DurationTimer());
    co_await engine::WaitForSeconds(TurnWait());
}

engine::Routine TimedSkillAttack::DurationTimer() {
    co_await WaitFrameSteps(&_duration);
    DespawnWeapons();
}
