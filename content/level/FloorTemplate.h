#pragma once

// The building's floor: a room seen from the side behind a front cover that fades when the floor is
// revealed, with its elevator, a random set of furniture, three spawn points, kill zones past both
// ends, the floor number and the spawner of the floor's enemies.

#include "engine/core/Prefab.h"

class BuildingFloor;

namespace content {

/// Layout of a floor, in the floor's own space (the origin is on the floor, in the play plane).
struct FloorLayout {
    /// Half the room's width.
    static constexpr float kHalfWidth = 6.0f;
    /// Height from one floor to the next (the top point).
    static constexpr float kStorey = 6.0f;
    /// x of the elevator (its exit point is in the play plane).
    static constexpr float kElevatorX = -4.6f;
    /// x where the fighter starts the level on the first floor.
    static constexpr float kFighterStartX = -3.0f;
    /// x of the spawn points.
    static constexpr float kSpawnX[3] = {-5.4f, 1.0f, 5.4f};
    /// x of the kill zones' middles.
    static constexpr float kKillZoneX = 7.6f;
};

/// The floor template.
const engine::Prefab<BuildingFloor>& FloorPrefab();

} // namespace content
