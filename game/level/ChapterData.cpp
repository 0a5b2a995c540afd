#include "game/level/ChapterData.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Sprite.h"

int ChapterData::WinCount() const {
    return engine::PlayerPrefs::GetInt("WinCount" + chapterName, 0);
}

void ChapterData::SetWinCount(int v) {
    engine::PlayerPrefs::SetInt("WinCount" + chapterName, v);
}

void ChapterData::Deserialize(engine::AssetReader& reader) {
    reader.RequiredField("chapterName", chapterName);
    reader.FieldNamed("chapterIcon", chapterIcon);
    reader.Field("requiredWins", requiredWins);
    reader.Field("chapterMaxReward", chapterMaxReward);
    reader.Field("chapterIndex", chapterIndex);
    reader.Field("floorCount", floorCount);
    reader.Field("enemyHealth", enemyHealth);
    reader.Field("enemyDamage", enemyDamage);
    reader.FieldNamed("enemyKinds", enemyKinds);
}

REGISTER_ASSET(ChapterData)
