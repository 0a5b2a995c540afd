#include "content/GameContent.h"

#include "content/audio/FeedbackSounds.h"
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
#include "game/framework/Setting.h"

#include <cstdlib>

namespace content {

std::string AssetsRoot() {
    return engine::AssetPaths::Root();
}

bool LoadGameData(std::string& error) {
    // Sprites and sounds are made in code; data assets refer to them by name.
    engine::SpriteLibrary::LoadBuiltIns();
    engine::AudioLibrary::LoadBuiltIns();
    sounds::Register();
    Setting::ApplySoundToOutput(); // a player who switched sound off hears nothing from the start
    GameAnimations();              // clips and controllers, findable by name
    RegisterFightContent();        // templates the move assets refer to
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
