/*
 * Finds and caches the scene's counter holder, and zeroes two per-run totals on destruction
 * without touching the stored lifetime totals.
 */
#include "game/economy/ADataManager.h"

#include "engine/core/Runtime.h"
#include "game/economy/ADataCollector.h"

ADataManager* ADataManager::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<ADataManager>(true);
    return _instance.get();
}

void ADataManager::OnDestroy() {
    if (killCounter) killCounter->SetLocalValue(0);
    if (hostageRescuedCounter) hostageRescuedCounter->SetLocalValue(0);
}
