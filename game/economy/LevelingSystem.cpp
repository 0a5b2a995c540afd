/*
 * Stores a level and a prestige count in the player preferences and derives an upgrade multiplier
 * from them. Both counts are read from the preferences on each call, so no copy here can go stale.
 * The setters write first and raise their event afterwards, which lets listeners read the new
 * value back. Deserialize supplies the key prefix, the cap and the growth curve that the
 * multiplier uses.
 */
#include "game/economy/LevelingSystem.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Mathf.h"
#include "engine/core/PlayerPrefs.h"

#include <vector>

namespace Vantor::LevelingSystem {

int LevelingSystem::LevelNumber() const {
    // The prefix keeps systems apart: two assets with the same prefKey share one stored level.
    return engine::PlayerPrefs::GetInt(prefKey + LevelPrefKey, 0);
}

void LevelingSystem::SetLevelNumber(int value) {
    engine::PlayerPrefs::SetInt(prefKey + LevelPrefKey, value);
    LevelNumberChangedEvent.Raise(value);
}

int LevelingSystem::PrestigeNumber() const {
    return engine::PlayerPrefs::GetInt(prefKey + PrestigePrefKey, 0);
}

void LevelingSystem::SetPrestigeNumber(int value) {
    engine::PlayerPrefs::SetInt(prefKey + PrestigePrefKey, value);
    PrestigeNumberChangedEvent.Raise(value);
}

float LevelingSystem::GetUpgradeMultiplier() const {
    const float progress = maxLevelNumber > 0
                               ? static_cast<float>(LevelNumber()) / static_cast<float>(maxLevelNumber)
                               : 1.0f; // no cap set: every level counts as full
    const float p = engine::Mathf::Clamp01(progress);
    // With maxMultiplier 2, prestigeMultiplier 0.5, one prestige and a curve value of 0.5, this
    // gives 2 × (0.5 + 0.5) = 2. Levels beyond the cap count as progress 1.
    return maxMultiplier *
           (prestigeMultiplier * static_cast<float>(PrestigeNumber()) + upgradeGrowthCurve(p));
}

void LevelingSystem::Prestige() {
    // Listeners to the level event still read the old prestige count, since it is raised only
    // afterwards.
    SetLevelNumber(0);
    SetPrestigeNumber(PrestigeNumber() + 1);
}

void LevelingSystem::Deserialize(engine::AssetReader& reader) {
    engine::ScriptableObject::Deserialize(reader);
    reader.Field("maxMultiplier", maxMultiplier);
    reader.Field("prestigeMultiplier", prestigeMultiplier);
    reader.Field("prefKey", prefKey);
    reader.Field("maxLevelNumber", maxLevelNumber);
    std::vector<std::vector<float>> points;
    if (reader.Field("upgradeGrowthCurve", points)) {
        std::vector<engine::Keyframe> keys;
        for (const auto& point : points) {
            if (point.size() != 2) {
                reader.ReportError("upgradeGrowthCurve", "each point must be [time, value]");
                // Leaves the previous curve in place; the fields read above keep their new values.
                return;
            }
            keys.emplace_back(point[0], point[1]);
        }
        // Straight segments: each key's slopes are those of the lines on either side.
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            const float dt = keys[i + 1].time - keys[i].time;
            // Points (0, 0) and (0.5, 1) give a slope of 2. Two points at the same time get slope
            // 0 instead of a division by zero.
            const float slope = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
            keys[i].outTangent = slope;
            keys[i + 1].inTangent = slope;
        }
        upgradeGrowthCurve = engine::AnimationCurve(std::move(keys));
    }
}

} // namespace Vantor::LevelingSystem

REGISTER_ASSET(Vantor::LevelingSystem::LevelingSystem)
