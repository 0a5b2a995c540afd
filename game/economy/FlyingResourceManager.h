#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "game/economy/CollectPointType.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
}
class FlyingResourceCollectPoint;

/// The scene's entry point for flying resource icons: counters register a collect point, payouts
/// launch icons towards the first point of the resource's kind.
class FlyingResourceManager : public engine::Component {
public:
    /// Where icons start when no position is given.
    engine::Ref<engine::Transform> defaultSpawnPoint;

    /// The scene's manager (searched for, inactive objects included, when none is cached).
    static FlyingResourceManager* Instance();
    /// Registers a collect point (no check for duplicates).
    void AddCollectPoint(FlyingResourceCollectPoint* collectPoint);
    /// Launches one icon from a world position towards the first point of the kind; false (and
    /// nothing launched, the callback not run) when no point of that kind is registered.
    bool Spawn(CollectPointType type, engine::Vector3 spawnPosition, std::function<void()> onComplete);
    /// The same from the default spawn point.
    bool Spawn(CollectPointType type, std::function<void()> onComplete);
    /// The first registered point of a kind, or null.
    FlyingResourceCollectPoint* Find(CollectPointType type) const;

private:
    std::vector<engine::Ref<FlyingResourceCollectPoint>> _collectPoints;
    static engine::Ref<FlyingResourceManager> cached_;
};
