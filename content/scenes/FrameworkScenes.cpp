#include "content/scenes/FrameworkScenes.h"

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
    m->cash = AssetDatabase::Find<Cash>("Cash");
    m->levelNumber = AssetDatabase::Find<LevelNumber>("LevelNumber");
}

void AddEventsManager() {
    auto* m = GameObject::Create("GameEventsManager")->AddComponent<GameEventsManager>();
    m->gameStartEvent = AssetDatabase::Find<GameStartEvent>("GameStartEvent");
}

void BuildLoadingScene() {
    AddResourceManager();
    auto* go = GameObject::Create("LevelManager");
    go->AddComponent<LevelManager>()->allScenes = {"MainMenu"};
    GameObject::Create("Loading")->AddComponent<Loading>();
}

// The menu and level scenes are built in MainMenuScene.cpp and GameplayScene.cpp.

} // namespace content
