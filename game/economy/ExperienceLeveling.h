#pragma once

#include "game/framework/ScriptableObject_AutoUnload.h"

class AResource;
class ChanceManager;
namespace Vantor::LevelingSystem {
class LevelingSystem;
}

/// The fighter's level, fed by the experience resource: each kill earns experience (scaled by the
/// level's upgrade multiplier, the only thing the multiplier scales), and every experiencePerLevel
/// experience turns into one level, up to the leveling system's cap. At the cap experience keeps
/// adding up until a prestige starts the levels again. Lucky kills pay double: exactly the bag's
/// chance of every hundred kills, so a promised share never runs dry over a long streak.
class ExperienceLeveling : public ScriptableObject_AutoUnload {
public:
    /// The stored level, its cap and multiplier.
    Vantor::LevelingSystem::LevelingSystem* leveling = nullptr;
    /// The experience resource.
    AResource* experience = nullptr;
    /// Experience of one kill before the multiplier.
    float experiencePerKill = 1;
    /// Experience that makes one level (at least 1).
    int experiencePerLevel = 10;
    /// Which kills are lucky (none without a bag).
    ChanceManager* luckyKills = nullptr;

    /// Earns one kill's experience (twice over on a lucky kill) and turns whole levels of it into
    /// levels. Returns whether the kill was lucky.
    bool AddKill();
    /// Turns whole levels of stored experience into levels while below the cap.
    void ConvertExperience();
    /// Progress towards the next level, 0 to 1 (1 at the cap).
    float LevelProgress() const;

    void Deserialize(engine::AssetReader& reader) override;
};
