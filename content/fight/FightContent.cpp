/*
 * Makes the fight's data types and templates known by name in a single call. The asset types come
 * first, followed by the tuning, the chapter theme and then the move, ranged and enemy templates.
 */
#include "content/fight/FightContent.h"

#include "content/fight/FightTemplates.h"
#include "content/fight/FightTuning.h"
#include "content/fight/RangedTemplates.h"
#include "content/level/ChapterTheme.h"
#include "content/level/FloorTuning.h"
#include "engine/core/AssetDatabase.h"
#include "game/combat/AttackData.h"
#include "game/combat/SkillDataHolder.h"
#include "game/meta/TalentTreeStats.h"
#include "game/player/PlayerStats.h"

namespace content {

void RegisterFightContent() {
    engine::AssetDatabase::RegisterAssetType<TalentTreeStats>("TalentTreeStats");
    engine::AssetDatabase::RegisterAssetType<PlayerStats>("PlayerStats");
    engine::AssetDatabase::RegisterAssetType<AttackData>("AttackData");
    engine::AssetDatabase::RegisterAssetType<SkillDataHolder>("SkillDataHolder");
    RegisterFightTuning();
    RegisterFloorTuning();
    RegisterChapterTheme();
    // Also runs during static initialisation in FightTemplates.cpp, so here it registers the same
    // pointers under the same names again.
    RegisterMoveTemplates();
    RegisterRangedTemplates();
    RegisterEnemyTemplates();
}

} // namespace content
