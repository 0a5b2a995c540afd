/*
 * Drives timed weapon uses whose spawning and removal are supplied by subclasses. Start reads both
 * times from the skill data before it may launch the endless loop, while OneUse runs a single
 * spawn, wait and removal. The waits receive pointers to the time members, so a skill change also
 * alters a wait already in progress.
 */
#include "game/weapons/TimedWeaponManager.h"

#include "engine/core/Debug.h"
#include "game/combat/SkillDataHolder.h"

void TimedWeaponManager::Start() {
    if (skillDataHolder) {
        skillDataHolder->ValueChangedEvent.Add(this, &TimedWeaponManager::OnValueChanged);
        subscribed_ = true;
    }
    OnValueChanged();
    if (autoStart) _mainLoopCoroutine = StartCoroutine(MainLoop());
}

void TimedWeaponManager::OnDestroy() {
    if (subscribed_ && skillDataHolder)
        skillDataHolder->ValueChangedEvent.Remove(this, &TimedWeaponManager::OnValueChanged);
}

void TimedWeaponManager::OnValueChanged() {
    if (!skillDataHolder) return;
    for (auto [key, value] :
         {std::pair<const char*, float*>{"Duration", &_duration}, {"Cooldown", &_cooldown}}) {
        // A missing key logs an error and leaves the earlier value in place, which is 0 if none
        // was ever read.
        if (const SkillDataPack* pack = skillDataHolder->GetSkillDataPack(key))
            *value = pack->Value;
        else
            engine::Debug::LogError("skill data \"" + skillDataHolder->name + "\" has no \"" + key +
                                    "\" value");
    }
}

void TimedWeaponManager::SpawnAndCount() {
    // A use counts once however many weapons it created, and not at all when it created none.
    if (SpawnWeapons() > 0) PowerWeaponTally::Count(Kind());
}

engine::Routine TimedWeaponManager::OneUse() {
    SpawnAndCount();
    co_await WaitFrameSteps(&_duration);
    DespawnWeapons();
}

engine::Routine TimedWeaponManager::MainLoop() {
    while (true) {
        SpawnAndCount();
        co_await WaitFrameSteps(&_duration);
        DespawnWeapons();
        co_await WaitFrameSteps(&_cooldown);
    }
}
