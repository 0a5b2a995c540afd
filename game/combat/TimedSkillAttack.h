#pragma once

#include "game/combat/Attack.h"
#include "game/weapons/PowerWeaponSupport.h"

class SkillDataHolder;

/// What the timed skill moves share: at their turn they clear what their last turn left out, put their
/// power weapon out, start a timer that removes it after the skill's "Duration", and hand the turn back
/// after their own wait (they never wait for a target).
class TimedSkillAttack : public Attack {
public:
    /// The skill's values ("Duration").
    SkillDataHolder* skillDataHolder = nullptr;
    /// Icon while the move is active.
    const engine::Sprite* activeIcon = nullptr;
    /// Icon at rest.
    const engine::Sprite* baseIcon = nullptr;

    const engine::Sprite* ActiveIcon() const override { return activeIcon; }
    const engine::Sprite* BaseIcon() const override { return baseIcon; }
    engine::Routine AttackAsync() override;

    /// Seconds the weapons stay out.
    float Duration() const { return _duration; }
    /// Reads "Duration" from the skill data.
    void OnValueChanged();

    void Start() override;
    void OnDestroy() override;

protected:
    /// Puts this turn's weapons out; returns how many were made (none without a living fighter).
    virtual int SpawnWeapons() = 0;
    /// Removes every weapon still out, oldest first.
    virtual void DespawnWeapons() = 0;
    /// Seconds the turn holds the rotation after the weapons are out.
    virtual float TurnWait() const { return 0.25f; }
    /// The kind counted for each turn.
    virtual PowerWeaponKind Kind() const = 0;

    float _duration = 0;

private:
    engine::Routine DurationTimer();

    engine::Coroutine timer_;
    bool subscribed_ = false;
};
