/*
 * Keeps the registered collect points and passes each launch to the first one of the requested
 * kind. The Spawn overload without a position fills one in and calls the other, which looks the
 * point up through Find and leaves making the icon to it.
 */
#include "game/economy/FlyingResourceManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/economy/FlyingResourceCollectPoint.h"

engine::Ref<FlyingResourceManager> FlyingResourceManager::cached_;

FlyingResourceManager* FlyingResourceManager::Instance() {
    // The scene is searched only while the cached reference is empty, so later calls are cheap.
    if (!cached_) cached_ = engine::FindObjectOfType<FlyingResourceManager>(true);
    return cached_.get();
}

void FlyingResourceManager::AddCollectPoint(FlyingResourceCollectPoint* collectPoint) {
    _collectPoints.emplace_back(collectPoint);
}

FlyingResourceCollectPoint* FlyingResourceManager::Find(CollectPointType type) const {
    // Registration order decides between points of one kind; empty references are skipped, so they
    // do not hide a later match.
    for (const engine::Ref<FlyingResourceCollectPoint>& point : _collectPoints)
        if (point && point->type == type) return point.get();
    return nullptr;
}

bool FlyingResourceManager::Spawn(CollectPointType type, engine::Vector3 spawnPosition,
                                  std::function<void()> onComplete) {
    FlyingResourceCollectPoint* point = Find(type);
    if (!point) return false;
    point->SpawnFlyingResource(spawnPosition, std::move(onComplete));
    return true;
}

bool FlyingResourceManager::Spawn(CollectPointType type, std::function<void()> onComplete) {
    const engine::Vector3 from = defaultSpawnPoint ? defaultSpawnPoint->position() : engine::Vector3(0, 0, 0);
    return Spawn(type, from, std::move(onComplete));
}
