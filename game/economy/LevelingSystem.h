#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/ScriptableObject.h"

#include <string>

namespace Vantor::LevelingSystem {

/// A stored level counter with a cap and a prestige reset; yields an upgrade multiplier that grows
/// along a curve with the level and a step with every prestige.
class LevelingSystem : public engine::ScriptableObject {
public:
    /// Suffix of the stored level key.
    static constexpr const char* LevelPrefKey = "LevelNumber";
    /// Suffix of the stored prestige key.
    static constexpr const char* PrestigePrefKey = "PrestigeNumber";

    /// Raised after LevelNumber is written, with the new value.
    engine::Event<int> LevelNumberChangedEvent;
    /// Raised after PrestigeNumber is written, with the new value.
    engine::Event<int> PrestigeNumberChangedEvent;
    /// Overall scale of the multiplier.
    float maxMultiplier = 1;
    /// Multiplier gained per prestige.
    float prestigeMultiplier = 0;
    /// Multiplier over the level progress 0..1 (from data: [time, value] points joined by lines).
    engine::AnimationCurve upgradeGrowthCurve;
    /// Prefix of the two stored keys.
    std::string prefKey;
    /// Level cap.
    int maxLevelNumber = 0;

    /// The stored level (0 when absent).
    int LevelNumber() const;
    /// Stores the level, then raises LevelNumberChangedEvent.
    void SetLevelNumber(int value);
    /// The stored prestige count (0 when absent).
    int PrestigeNumber() const;
    /// Stores the prestige count, then raises PrestigeNumberChangedEvent.
    void SetPrestigeNumber(int value);

    /// Whether the level is below the cap.
    bool CanLevelUp() const { return LevelNumber() < maxLevelNumber; }
    /// Whether the level has reached the cap.
    bool CanPrestige() const { return LevelNumber() >= maxLevelNumber; }
    /// maxMultiplier × (prestigeMultiplier × PrestigeNumber + curve(level / cap, clamped to 0..1)).
    float GetUpgradeMultiplier() const;
    /// Level back to 0, then one more prestige (two events, in that order). Does not check the cap.
    void Prestige();

    void Deserialize(engine::AssetReader& reader) override;
};

} // namespace Vantor::LevelingSystem
