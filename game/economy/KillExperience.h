#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DamageableManager;
class ExperienceLeveling;
class IDamageable;

/// Pays the fighter's experience for every enemy that goes down in the level.
class KillExperience : public engine::Component {
public:
    /// The scene's registry of damageables, whose removals of enemies count as kills.
    engine::Ref<DamageableManager> registry;
    /// Where the experience goes.
    ExperienceLeveling* leveling = nullptr;

    void Start() override;
    void OnDestroy() override;

private:
    void OnRemoved(IDamageable* damageable);
    engine::Ref<DamageableManager> _subscribed;
};
