/*
 * Creates a game object with a new ADataManager on each call and fills its three counter fields
 * with the data assets looked up by name, so the strings must match the asset names.
 */
#include "content/economy/DataCounters.h"

#include "content/GameDataCheck.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "game/economy/ADataCollector.h"
#include "game/economy/ADataManager.h"

namespace content {

ADataManager* AddDataManager() {
    auto* manager = engine::GameObject::Create("ADataManager")->AddComponent<ADataManager>();
    manager->killCounter = RequiredAsset<KillCounter>("KillCounter");
    manager->loseCounter = RequiredAsset<LoseCounter>("LoseCounter");
    manager->hostageRescuedCounter = RequiredAsset<HostageRescuedCounter>("HostageRescuedCounter");
    return manager;
}

} // namespace content
