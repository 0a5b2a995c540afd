/*
 * Registers itself with the scene's manager on start, then launches icons on request, each
 * instantiated under this object.
 */
#include "game/economy/FlyingResourceCollectPoint.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/economy/FlyingResourceManager.h"
#include "game/economy/FlyingResourceUI.h"

void FlyingResourceCollectPoint::Start() {
    if (FlyingResourceManager* manager = FlyingResourceManager::Instance()) manager->AddCollectPoint(this);
}

void FlyingResourceCollectPoint::SpawnFlyingResource(engine::Vector3 spawnPoint,
                                                     std::function<void()> onComplete) {
    // Raised before the icon is made, so listeners also hear launches that end up with no icon.
    SpawnEvent.Raise();
    FlyingResourceUI* icon =
        resourceUI ? engine::Instantiate(*resourceUI, spawnPoint, engine::Quaternion(1, 0, 0, 0), transform())
                   : nullptr;
    if (!icon) {
        if (onComplete) onComplete(); // nothing to fly: the payout lands at once
        return;
    }
    // With no collectPoint set, the icon flies to this object itself; the callback travels with
    // the icon and runs at the end of its flight.
    icon->Move(collectPoint ? collectPoint.get() : transform(), std::move(onComplete));
}
