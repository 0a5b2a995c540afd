#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"

#include <vector>

class BuildingFloor;
class CurrentChapterData;
class ElevatorManager;

/// Builds the level's building from the current chapter and plays it floor by floor: reveal,
/// activate, wait for the floor to be cleared, offer a move, walk to the elevator, ride up. After
/// the last floor the level is won.
class BuildingManager : public engine::Behaviour {
public:
    /// Source of the floor count.
    CurrentChapterData* currentChapterData = nullptr;
    /// The template every floor is made from.
    const engine::Prefab<BuildingFloor>* floorPrefab = nullptr;
    /// Plays the rides between floors.
    engine::Ref<ElevatorManager> elevatorManager;
    /// Seconds between revealing a floor and activating it.
    float floorActivationDelay = 1;
    /// Seconds between the fighter's arrival at the elevator and the start of the ride.
    float waitBeforeElevator = 1;
    /// Seconds waited before the move offer once no move can be picked any more.
    float skillSelectDelay = 1;

    /// The level's building manager: the cached one while it lives, else the first found in the
    /// loaded scenes (inactive ones included); null when there is none.
    static BuildingManager* Instance();

    /// 1-based number of the floor being played (0 until the first floor is revealed).
    int CurrentFloor() const { return _currentFloor; }
    /// Sets the floor being played.
    void SetCurrentFloor(int value) { _currentFloor = value; }
    /// Number of floors of this level.
    int TotalFloor() const { return _totalFloor; }
    /// The floors built, bottom first.
    const std::vector<engine::Ref<BuildingFloor>>& LoadedFloors() const { return _loadedFloors; }

    void Start() override;
    void OnDestroy() override;

private:
    void BuildFloors();
    engine::Routine Progression();

    int _totalFloor = 0;
    int _currentFloor = 0;
    std::vector<engine::Ref<BuildingFloor>> _loadedFloors;

    static inline engine::Ref<BuildingManager> _instance;
};
