#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Collider;
}
class BuildingFloor;
class SimpleTrigger;

/// Kill zones of a floor: an enemy that enters one of the trigger volumes dies, credited to the player.
class BuildingEnemyKiller : public engine::Component {
public:
    /// The kill-zone volumes.
    std::vector<engine::Ref<SimpleTrigger>> simpleTriggers;
    /// When set, the volumes only watch while this floor is being fought on (from its activation to its
    /// completion): its enemies exist only then, and idle floors cost the physics nothing.
    engine::Ref<BuildingFloor> watchWhileActive;

    /// Whether the volumes are watching.
    bool IsWatching() const { return watching_; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnEnter(engine::Collider* other);
    void OnFloorActivated() { SetWatching(true); }
    // The last enemy may die inside one of the volumes' own notifications: switch off after the frame's
    // physics, not in the middle of it.
    void OnFloorCompleted() { switchOffPending_ = true; }
    void SetWatching(bool on);

    std::vector<engine::Ref<SimpleTrigger>> subscribed_;
    engine::Ref<BuildingFloor> subscribedFloor_;
    bool watching_ = true;
    bool switchOffPending_ = false;
};
