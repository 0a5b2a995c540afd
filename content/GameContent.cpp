#include "content/GameContent.h"

#include "content/GameDataCheck.h"

#include "content/fight/FightContent.h"
#include "content/rigs/HumanoidRig.h"
#include "content/scenes/ArenaScene.h"
#include "content/scenes/FrameworkScenes.h"
#include "content/scenes/ShowcaseScene.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/SpriteLibrary.h"

#include <cstdlib>
#include <vector>

namespace content {

std::string AssetsRoot() {
    return engine::AssetPaths::Root();
}

bool LoadGameData(std::string& error) {
    // Sprites and sounds are made in code; data assets refer to them by name.
    engine::SpriteLibrary::LoadBuiltIns();
    engine::AudioLibrary::LoadBuiltIns();
    GameAnimations();       // clips and controllers, findable by name
    RegisterFightContent(); // templates the move assets refer to
    engine::AssetDatabase::Clear();
    auto result = engine::AssetDatabase::LoadDirectory(AssetsRoot());
    if (!result.ok) {
        error = result.error;
        return false;
    }
    std::vector<std::string> problems;
    if (CheckGameData(problems)) return true;
    error.clear();
    for (const std::string& line : problems)
        error += (error.empty() ? "" : "\n") + line;
    return false;
}

void RegisterScenes() {
    engine::SceneManager::Register("Loading", BuildLoadingScene);
    engine::SceneManager::Register("MainMenu", BuildMainMenuScene);
    engine::SceneManager::Register("Gameplay", BuildGameplayScene);
    engine::SceneManager::Register("Showcase", BuildShowcaseScene);
    engine::SceneManager::Register("Arena", BuildArenaScene);
}

} // namespace content
