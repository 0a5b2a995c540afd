/*
 * Looks up the scene's resource holder on demand and, on destruction, drops every stored-value and
 * shown-value listener of coins and level.
 */
#include "game/economy/AResourceManager.h"

#include "engine/core/Runtime.h"

AResourceManager* AResourceManager::Instance() {
    if (!cached_) cached_ = engine::FindObjectOfType<AResourceManager>(true);
    return cached_.get();
}

void AResourceManager::OnDestroy() {
    if (coinAResource) coinAResource->ResetEvents();
    if (levelAResource) levelAResource->ResetEvents();
}
