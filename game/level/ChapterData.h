#pragma once

#include "engine/core/Prefab.h"
#include "game/framework/ScriptableObject_AutoUnload.h"

#include <string>
#include <vector>

class AResource;
class ChapterReward;
class Enemy;
namespace engine {
class AssetReader;
class Sprite;
} // namespace engine

/// One reward step of a chapter: reached at a number of wins, it pays an amount of a resource once.
struct ChapterRewardStep {
    /// Wins in the chapter that reach the step.
    int wins = 0;
    /// Amount paid.
    float rewardValue = 0;
    /// Resource that receives it.
    AResource* rewardResource = nullptr;
    /// Stored-settings key of the step's claim flag (unique per chapter and step).
    std::string prefsKey;

    void Deserialize(engine::AssetReader& reader);
};

/// One chapter: how its levels are played (floors, enemy strength, coin reward) and how many
/// wins it takes; counts the player's wins in the stored settings.
class ChapterData : public ScriptableObject_AutoUnload {
public:
    /// Display name; also part of the win-count key and of the analytics event names.
    std::string chapterName;
    /// Card icon.
    const engine::Sprite* chapterIcon = nullptr;
    /// The chapter's reward steps, in order (scene components of the chapter map).
    std::vector<ChapterReward*> chapterRewards;
    /// The reward steps shown under the chapter card, in order of their wins.
    std::vector<ChapterRewardStep> rewardSteps;
    /// Wins needed to complete the chapter.
    int requiredWins = 0;
    /// Coins paid at the end of each level before the talent multiplier.
    int chapterMaxReward = 0;
    /// Position in the chapter list, counted from 1.
    int chapterIndex = 0;
    /// Floors of the building.
    int floorCount = 0;
    /// Base health of every enemy of the chapter.
    float enemyHealth = 0;
    /// Base damage of every enemy of the chapter.
    float enemyDamage = 0;
    /// The enemy kinds the chapter's floors spawn, by template name; repeat a kind to make it more
    /// common. Empty: each floor's own mix.
    std::vector<engine::Prefab<Enemy>*> enemyKinds;

    /// Wins in this chapter, stored under "WinCount" + chapterName (read and written every time).
    int WinCount() const;
    void SetWinCount(int v);

    void Deserialize(engine::AssetReader& reader) override;
};
