#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"

class PlayerStats;
class SkillDataHolder;

/// A spinning blade beside the fighter: cuts every enemy that enters its trigger volume for the
/// fighter's damage (pulsing bigger on each cut) and flings loose body parts up.
class Blade : public engine::Behaviour {
public:
    /// Source of the damage.
    PlayerStats* playerStats = nullptr;
    /// Change notifications (the damage is read again on each).
    SkillDataHolder* skillDataHolder = nullptr;
    /// Length of the pulse played on each cut, seconds.
    float scaleDuration = 0.2f;
    /// Scale factor reached at curve value 1.
    float extraScale = 1.3f;
    /// Pulse shape over normalised time; starts and ends at 0.
    engine::AnimationCurve scaleCurve;

    /// Damage of one cut.
    float Damage() const { return _damage; }
    /// Reads the damage from the fighter's stats.
    void OnValueChanged();

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Pulse();

    engine::Coroutine _scaleCoroutine;
    float _damage = 0;
    bool subscribed_ = false;
};
