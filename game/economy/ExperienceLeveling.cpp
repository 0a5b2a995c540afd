/*
 * Turns kills into experience and experience into levels. AddKill draws luck, stores the scaled
 * gain, then calls ConvertExperience, which spends whole levels' worth until the cap or a
 * shortfall stops it. Both amounts live in other assets, so each step goes through their setters.
 */
#include "game/economy/ExperienceLeveling.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Mathf.h"
#include "game/economy/AResource.h"
#include "game/economy/ChanceManager.h"
#include "game/economy/LevelingSystem.h"

#include <algorithm>

bool ExperienceLeveling::AddKill() {
    if (!experience) return false;
    // Each call that gets here uses up one outcome of the bag; without an experience resource none
    // is drawn.
    const bool lucky = luckyKills && luckyKills->GetAttempt();
    // With 1 experience per kill and an upgrade multiplier of 1.5, a lucky kill earns 3.
    const float multiplier = (leveling ? leveling->GetUpgradeMultiplier() : 1.0f) * (lucky ? 2.0f : 1.0f);
    experience->SetValue(experience->Value() + experiencePerKill * multiplier);
    ConvertExperience();
    return lucky;
}

void ExperienceLeveling::ConvertExperience() {
    if (!experience || !leveling) return;
    // The floor of 1 matters: at 0 the loop would grant levels up to the cap without spending
    // anything.
    const float perLevel = static_cast<float>(std::max(1, experiencePerLevel));
    // At 25 experience and 10 per level, two levels are gained and 5 experience remains.
    while (leveling->CanLevelUp() && experience->Value() >= perLevel) {
        experience->SetValue(experience->Value() - perLevel);
        leveling->SetLevelNumber(leveling->LevelNumber() + 1);
    }
}

float ExperienceLeveling::LevelProgress() const {
    if (!leveling || !leveling->CanLevelUp()) return 1;
    if (!experience) return 0;
    // Clamped because stored experience can exceed one level's worth until it is converted.
    return engine::Mathf::Clamp01(experience->Value() / static_cast<float>(std::max(1, experiencePerLevel)));
}

void ExperienceLeveling::Deserialize(engine::AssetReader& reader) {
    ScriptableObject_AutoUnload::Deserialize(reader);
    reader.Field("leveling", leveling);
    reader.Field("experience", experience);
    reader.Field("experiencePerKill", experiencePerKill);
    reader.Field("experiencePerLevel", experiencePerLevel);
    reader.Field("luckyKills", luckyKills);
    if (experiencePerLevel < 1) reader.ReportError("experiencePerLevel", "must be at least 1");
}

REGISTER_ASSET(ExperienceLeveling)
