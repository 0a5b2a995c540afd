#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/weapons/PowerWeaponSupport.h"

class SkillDataHolder;

/// What the scene's timed power-weapon managers share: the skill's "Duration" and "Cooldown", one use
/// (weapons out for the duration, then removed) started by a pickup, and the endless loop of uses with
/// a cooldown between them, started by the manager itself when auto-start is on.
class TimedWeaponManager : public engine::Behaviour {
public:
    /// The skill's values ("Duration", "Cooldown").
    SkillDataHolder* skillDataHolder = nullptr;
    /// When true the endless loop starts on the first frame.
    bool autoStart = false;
    /// The endless loop, once started.
    engine::Coroutine _mainLoopCoroutine;

    /// Seconds the weapons stay out.
    float Duration() const { return _duration; }
    /// Seconds between two uses of the endless loop.
    float Cooldown() const { return _cooldown; }

    /// Repeats for ever: weapons out for the duration, removed, a cooldown.
    engine::Routine MainLoop();
    /// Reads "Duration" and "Cooldown" from the skill data.
    void OnValueChanged();

    void Start() override;
    void OnDestroy() override;

protected:
    /// One use: weapons out, the duration, every weapon alive removed.
    engine::Routine OneUse();
    /// Creates one use's weapons beside the living fighter; nothing without one. Returns how many.
    virtual int SpawnWeapons() = 0;
    /// Removes every weapon alive, oldest first.
    virtual void DespawnWeapons() = 0;
    /// The kind counted for each use.
    virtual PowerWeaponKind Kind() const = 0;

    float _duration = 0;
    float _cooldown = 0;

private:
    void SpawnAndCount();
    bool subscribed_ = false;
};
