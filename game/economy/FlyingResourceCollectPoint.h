#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Types.h"
#include "game/economy/CollectPointType.h"

#include <functional>

namespace engine {
class Transform;
}
class FlyingResourceUI;

/// A counter that receives flying icons of one kind of resource.
class FlyingResourceCollectPoint : public engine::Component {
public:
    /// Raised each time an icon is launched towards this point.
    engine::Event<> SpawnEvent;
    /// Where the icons fly to.
    engine::Ref<engine::Transform> collectPoint;
    /// The icon.
    const engine::Prefab<FlyingResourceUI>* resourceUI = nullptr;
    /// Which resource this point receives.
    CollectPointType type = CollectPointType::Coin;

    /// Launches an icon from a world position; the callback runs when it lands.
    void SpawnFlyingResource(engine::Vector3 spawnPoint, std::function<void()> onComplete);

    void Start() override;
};
