/*
 * Supplies the numbers a floor is built from: reads and checks FloorTuning assets, and picks the
 * one for the chapter being played, with the "DefaultFloor" asset as fallback.
 */
#include "content/level/FloorTuning.h"

#include "content/GameDataCheck.h"
#include "content/fight/FightTemplates.h"
#include "engine/core/AssetDatabase.h"
#include "game/enemies/Enemy.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"

namespace content {

// The light kind is listed twice and the heavy one once, a two to one mix by default. The casts
// only drop const; the list points at shared prefabs and does not own them.
FloorTuning::FloorTuning()
    : enemyKinds{const_cast<engine::Prefab<Enemy>*>(&LightBrawlerPrefab()),
                 const_cast<engine::Prefab<Enemy>*>(&LightBrawlerPrefab()),
                 const_cast<engine::Prefab<Enemy>*>(&HeavyBruiserPrefab())} {}

void FloorTuning::Deserialize(engine::AssetReader& reader) {
    reader.Field("chapter", chapter);
    reader.FieldNamed("enemyKinds", enemyKinds);
    reader.Field("spawnCount", spawnCount);
    reader.Field("spawnRate", spawnRate);
    if (reader.Field("decorations", decorations))
        for (const std::string& theme : decorations) {
            bool known = false;
            for (const char* themeName : kDecorationThemes)
                known = known || theme == themeName;
            if (!known) {
                // Checking stops at the first unknown name. The list keeps what was read, and the
                // floor builder skips names it has no theme for.
                reader.ReportError("decorations",
                                   "each theme must be \"Office\", \"Lounge\" or \"Storage\", found \"" +
                                       theme + "\"");
                return;
            }
        }
}

const FloorTuning* CurrentFloorTuning() {
    const auto* current = RequiredAsset<CurrentChapterData>("CurrentChapterData");
    // A tuning without a chapter cannot match here, as `chapter` is not null. If two tunings name
    // the same chapter, the first one found wins.
    if (const ChapterData* chapter = current ? current->chapterData : nullptr)
        for (const FloorTuning* tuning : engine::AssetDatabase::FindAll<FloorTuning>())
            if (tuning->chapter == chapter) return tuning;
    return RequiredAsset<FloorTuning>("DefaultFloor");
}

void RegisterFloorTuning() {
    engine::AssetDatabase::RegisterAssetType<FloorTuning>("FloorTuning");
}

} // namespace content
