#include "content/level/KillExperienceSetup.h"

#include "content/GameDataCheck.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "game/economy/ExperienceLeveling.h"
#include "game/economy/KillExperience.h"
#include "game/menus/FighterLevelPanel.h"
#include "game/menus/LevelProgress_Circle.h"
#include "game/player/DamageableManager.h"

namespace content {

void AddKillExperience() {
    auto* pay = engine::GameObject::Create("KillExperience")->AddComponent<KillExperience>();
    pay->registry = DamageableManager::Instance();
    pay->leveling = RequiredAsset<ExperienceLeveling>("ExperienceLeveling");
    // The menu's ring, when the level was entered from the menu, fills as the kills pay.
    auto* shown = pay->gameObject()->AddComponent<FighterLevelPanel>();
    shown->feed = pay->leveling;
    shown->ring = LevelProgress_Circle::instance();
}

} // namespace content
