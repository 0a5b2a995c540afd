#include "content/economy/DataCounters.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "game/economy/ADataCollector.h"
#include "game/economy/ADataManager.h"

namespace content {

ADataManager* AddDataManager() {
    auto* manager = engine::GameObject::Create("ADataManager")->AddComponent<ADataManager>();
    manager->killCounter = engine::AssetDatabase::Find<KillCounter>("KillCounter");
    manager->loseCounter = engine::AssetDatabase::Find<LoseCounter>("LoseCounter");
    manager->hostageRescuedCounter =
        engine::AssetDatabase::Find<HostageRescuedCounter>("HostageRescuedCounter");
    return manager;
}

} // namespace content
