#pragma once

#include "engine/animation/AnimationEvents.h"
#include "engine/core/Behaviour.h"

#include <vector>

class IDamageable;
class PlayerStats;
class SimpleTrigger;
class SkillDataHolder;

/// A pair of boxing gloves on the fighter that punch by themselves: their punch clip opens and closes
/// the punch volumes ("ActiveTrigger" / "DeactiveTrigger" events), and every living enemy a volume
/// touches while open is knocked back and hit, once per punch.
class BoxGloves : public engine::Behaviour, public engine::AnimationEventListener {
public:
    /// Source of the damage.
    PlayerStats* playerStats = nullptr;
    /// Change notifications (the damage is read again on each).
    SkillDataHolder* skillDataHolder = nullptr;
    /// The punch volumes.
    std::vector<engine::Ref<SimpleTrigger>> triggers;

    /// Opens a punch window: every punch volume on.
    void ActiveTrigger();
    /// Closes the window: every punch volume off, and the enemies hit may be hit again.
    void DeactiveTrigger();
    /// Damage of one punch.
    float Damage() const { return _damage; }
    /// Reads the damage from the fighter's stats.
    void OnValueChanged();

    void Start() override;
    void OnDestroy() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;

private:
    void OnPunchTouch(engine::Collider* other);

    std::vector<engine::Ref<IDamageable>> _damagedTargets;
    float _damage = 0;
    bool subscribed_ = false;
};
