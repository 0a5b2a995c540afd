#include "content/scenes/FrameworkScenes.h"

#include "content/GameDataCheck.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "game/framework/Cash.h"
#include "game/framework/GameEventsManager.h"
#include "game/framework/GameResourceManager.h"
#include "game/framework/GameStartEvent.h"
#include "game/framework/LevelManager.h"
#include "game/framework/LevelNumber.h"
#include "game/framework/Loading.h"

using engine::AssetDatabase;
using engine::GameObject;

namespace content {

void AddResourceManager() {
    auto* m = GameObject::Create("GameResourceManager")->AddComponent<GameResourceManager>();
    m->cash = RequiredAsset<Cash>("Cash");
    m->levelNumber = RequiredAsset<LevelNumber>("LevelNumber");
}

void AddEventsManager() {
    auto* m = GameObject::Create("GameEventsManager")->AddComponent<GameEventsManager>();
    m->gameStartEvent = RequiredAsset<GameStartEvent>("GameStartEvent");
}

void BuildLoadingScene() {
    AddResourceManager();
    auto* go = GameObject::Create("LevelManager");
    go->AddComponent<LevelManager>()->allScenes = {"MainMenu"};
    GameObject::Create("Loading")->AddComponent<Loading>();
}

// The menu and level scenes are built in MainMenuScene.cpp and GameplayScene.cpp.

} // namespace content
