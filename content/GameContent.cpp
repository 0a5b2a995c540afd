#include "content/GameContent.h"

#include "content/GameDataCheck.h"
#include "content/audio/FeedbackSounds.h"
#include "content/audio/GameSounds.h"
#include "content/fight/FightContent.h"
#include "content/menu/MenuTemplates.h"
#include "content/rigs/HumanoidRig.h"
#include "content/scenes/ArenaScene.h"
#include "content/scenes/FrameworkScenes.h"
#include "content/scenes/ShowcaseScene.h"
#include "content/tools/AssetWatcher.h"
#include "content/ui/GameIcons.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/framework/LoadingProgress.h"
#include "game/framework/Setting.h"

#include <cstdlib>
#include <vector>

namespace content {

std::string AssetsRoot() {
    return engine::AssetPaths::Root();
}

engine::Result<void> LoadGameData() {
    // Each step is reported to the loading screen's bar; the loading scene takes the last one, the
    // opening of the first scene.
    LoadingProgress::Begin(6);
    // Sprites and sounds are made in code; data assets refer to them by name.
    RegisterGameIcons();
    LoadingProgress::Step("Painting the icons");
    RegisterGameSounds();
    sounds::Register();
    Setting::ApplySoundToOutput(); // a player who switched sound off hears nothing from the start
    LoadingProgress::Step("Tuning the sounds");
    GameAnimations(); // clips and controllers, findable by name
    LoadingProgress::Step("Warming up the fighters");
    RegisterFightContent();         // templates the move assets refer to
    menu::RegisterPriceTemplates(); // and those the price tables refer to
    engine::AssetDatabase::Clear();
    auto result = engine::AssetDatabase::LoadDirectory(AssetsRoot());
    LoadingProgress::Step("Reading the building plans");
    if (!result.ok()) return result;
    std::vector<std::string> problems;
    const bool sound = CheckGameData(problems);
    LoadingProgress::Step("Checking the building");
    if (sound) {
        // With a real sound device the sounds are made on a thread of their own, the menu's music
        // first, so that no first play waits; headless nothing is made until it is heard.
        if (!engine::Application::isHeadless && !engine::AudioDevice::isNull())
            engine::AudioLibrary::MakeAhead({"menu_music", "click", "panel_open"});
        return engine::Result<void>::Ok();
    }
    std::string lines;
    for (const std::string& line : problems)
        lines += (lines.empty() ? "" : "\n") + line;
    return engine::Result<void>::Fail(lines);
}

namespace {
// With hot reload on, a scene first reads the asset files changed since the last load.
std::function<void()> WithAssetReload(std::function<void()> build) {
    return [build = std::move(build)] {
        AssetWatcher* watcher = CurrentAssetWatcher();
        if (watcher) watcher->CheckAndReload();
        build();
        if (watcher && !watcher->lastError().empty()) ShowDataErrorBanner(watcher->lastError());
    };
}
} // namespace

void RegisterScenes() {
    engine::SceneManager::Register("Loading", WithAssetReload(BuildLoadingScene));
    engine::SceneManager::Register("MainMenu", WithAssetReload(BuildMainMenuScene));
    engine::SceneManager::Register("Gameplay", WithAssetReload(BuildGameplayScene));
    engine::SceneManager::Register("Showcase", WithAssetReload(BuildShowcaseScene));
    engine::SceneManager::Register("Arena", WithAssetReload(BuildArenaScene));
}

} // namespace content
