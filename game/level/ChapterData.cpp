/*
 * Fills a chapter and its reward steps from asset fields, while the player's wins live apart from
 * the asset in PlayerPrefs.
 */
#include "game/level/ChapterData.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Sprite.h"
#include "game/economy/AResource.h"

int ChapterData::WinCount() const {
    // The name is part of the key: renaming a chapter starts its count again at 0, and two
    // chapters with the same name would share one count.
    return engine::PlayerPrefs::GetInt("WinCount" + chapterName, 0);
}

void ChapterData::SetWinCount(int v) {
    engine::PlayerPrefs::SetInt("WinCount" + chapterName, v);
}

void ChapterRewardStep::Deserialize(engine::AssetReader& reader) {
    reader.RequiredField("wins", wins);
    reader.RequiredField("rewardValue", rewardValue);
    reader.RequiredField("rewardResource", rewardResource);
    reader.RequiredField("prefsKey", prefsKey);
}

// The chapterRewards list is not read here; the steps that come from the asset are rewardSteps.
void ChapterData::Deserialize(engine::AssetReader& reader) {
    reader.RequiredField("chapterName", chapterName);
    reader.FieldNamed("chapterIcon", chapterIcon);
    reader.Field("requiredWins", requiredWins);
    reader.Field("chapterMaxReward", chapterMaxReward);
    reader.Field("chapterIndex", chapterIndex);
    reader.Field("floorCount", floorCount);
    reader.Field("enemyHealth", enemyHealth);
    reader.Field("enemyDamage", enemyDamage);
    reader.Field("rewardSteps", rewardSteps);
    reader.FieldNamed("enemyKinds", enemyKinds);
}

REGISTER_ASSET(ChapterData)
