#include "content/GameContent.h"

#include "content/audio/GameSounds.h"
#include "content/fight/FightContent.h"
#include "content/rigs/HumanoidRig.h"
#include "content/scenes/ArenaScene.h"
#include "content/scenes/FrameworkScenes.h"
#include "content/scenes/ShowcaseScene.h"
#include "content/ui/GameIcons.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/SceneManager.h"

#include <cstdlib>

namespace content {

std::string AssetsRoot() {
    if (const char* env = std::getenv("HB_ASSETS"); env && *env) return env;
    return std::string(HB_SOURCE_DIR) + "/assets";
}

bool LoadGameData(std::string& error) {
    // Sprites and sounds are made in code; data assets refer to them by name.
    RegisterGameIcons();
    RegisterGameSounds();
    GameAnimations();       // clips and controllers, findable by name
    RegisterFightContent(); // templates the move assets refer to
    engine::AssetDatabase::Clear();
    auto result = engine::AssetDatabase::LoadDirectory(AssetsRoot());
    if (!result.ok) {
        error = result.error;
        return false;
    }
    return true;
}

void RegisterScenes() {
    engine::SceneManager::Register("Loading", BuildLoadingScene);
    engine::SceneManager::Register("MainMenu", BuildMainMenuScene);
    engine::SceneManager::Register("Gameplay", BuildGameplayScene);
    engine::SceneManager::Register("Showcase", BuildShowcaseScene);
    engine::SceneManager::Register("Arena", BuildArenaScene);
}

} // namespace content
