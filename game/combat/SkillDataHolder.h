#pragma once

#include "engine/core/Event.h"
#include "game/framework/ScriptableObject_AutoUnload.h"

#include <string>
#include <vector>

/// One tunable value of a power weapon ("Duration", "Cooldown", ...).
struct SkillDataPack {
    /// Key the weapon reads the value by.
    std::string referenceKey;
    /// The value.
    float Value = 0;

    /// Reads the pack from its asset entry.
    void Deserialize(engine::AssetReader& reader);
};

/// The tunable values of one timed power weapon.
class SkillDataHolder : public ScriptableObject_AutoUnload {
public:
    /// Raised when the values changed; listeners read them again.
    engine::Event<> ValueChangedEvent;
    /// Name of the skill.
    std::string skillName;
    /// The values.
    std::vector<SkillDataPack> skillDataPacks;

    /// The first pack whose key is exactly `key`, or null.
    const SkillDataPack* GetSkillDataPack(const std::string& key) const;

    void Deserialize(engine::AssetReader& reader) override;
};
