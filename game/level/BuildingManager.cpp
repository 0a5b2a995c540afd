/*
 * Stacks the floors of the current chapter, then plays them in order from a single coroutine.
 * Start builds first because Progression walks _loadedFloors. Each pass waits in turn for the
 * fight, the move offer and the walk to the elevator, each reported by a callback that sets a flag
 * the coroutine polls. The ride itself is handed to ElevatorManager, and the result panel is
 * loaded once the list runs out.
 */
#include "game/level/BuildingManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/level/BuildingFloor.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/level/Elevator.h"
#include "game/level/ElevatorManager.h"
#include "game/level/GameFinishedPanel.h"
#include "game/level/MoveSelectPanel.h"
#include "game/player/Player.h"
#include "game/player/PlayerAutoMovement.h"

#include <memory>

using engine::Quaternion;
using engine::Vector3;

BuildingManager* BuildingManager::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<BuildingManager>(true);
    return _instance.get();
}

void BuildingManager::OnDestroy() {
    // Only the cached manager clears the cache, so destroying a second one leaves Instance()
    // pointing at the first.
    if (_instance.get() == this) _instance.Reset();
}

void BuildingManager::Start() {
    BuildFloors();
    StartCoroutine(Progression());
}

void BuildingManager::BuildFloors() {
    const ChapterData* chapter = currentChapterData ? currentChapterData->chapterData : nullptr;
    if (!chapter) {
        engine::Debug::LogError("BuildingManager has no chapter to build; the building stays empty");
        _totalFloor = 0;
        return;
    }
    _totalFloor = chapter->floorCount;
    if (_totalFloor > 0 && !floorPrefab) {
        engine::Debug::LogError("BuildingManager has no floor template; the building stays empty");
        _totalFloor = 0;
        return;
    }
    // Each floor is placed at the top point of the one before it, read after that floor has been
    // instantiated. A floor without a top point leaves the position unchanged for its successor. A
    // failed instantiation adds no entry, which is why Progression goes by the list's size and not
    // by _totalFloor.
    Vector3 spawnPosition(0, 0, 0);
    for (int i = 0; i < _totalFloor; ++i) {
        BuildingFloor* floor = engine::Instantiate(*floorPrefab, spawnPosition, Quaternion(1, 0, 0, 0));
        if (!floor) continue;
        floor->LoadFloor(i);
        _loadedFloors.emplace_back(floor);
        if (floor->topPoint) spawnPosition = floor->topPoint->position();
    }
}

engine::Routine BuildingManager::Progression() {
    Player* hub = Player::Instance();
    engine::Ref<PlayerAutoMovement> movement(hub ? hub->gameObject()->GetComponent<PlayerAutoMovement>()
                                                 : nullptr);
    co_await engine::WaitForSeconds(1.0f);

    size_t i = 0;
    while (true) {
        if (i >= _loadedFloors.size()) {
            // The _isActivate check keeps a panel that is already up from being loaded a second
            // time.
            if (GameFinishedPanel* panel = GameFinishedPanel::Instance; panel && !panel->_isActivate) {
                panel->_isActivate = true;
                panel->LoadPanel(true);
            }
            co_return;
        }

        _currentFloor = static_cast<int>(i) + 1;
        engine::Ref<BuildingFloor> floor = _loadedFloors[i];
        if (floor) floor->RevealBuilding();
        co_await engine::WaitForSeconds(floorActivationDelay);

        // Each pass has its own flags: a callback left over from an earlier floor cannot end a later wait.
        // The callbacks share the flags; the waits read them through the pass's own reference.
        auto floorDone = std::make_shared<bool>(false);
        if (floor) floor->ActivateFloor([floorDone] { *floorDone = true; });
        // A floor may complete inside ActivateFloor itself; the flag remembers it, so the wait
        // then ends without a further signal. The raw pointer stays valid because floorDone lives
        // in the coroutine's frame across the suspension.
        co_await engine::WaitUntil([flag = floorDone.get()] { return *flag; });

        MoveSelectPanel* offer = MoveSelectPanel::Instance;
        if (offer && offer->CanSelectSkill()) co_await engine::WaitForSeconds(skillSelectDelay);
        // The floor's last enemy can fall after the fighter did (a blow on its way): the level is lost and
        // no offer opens over the defeat.
        if (GameFinishedPanel* finished = GameFinishedPanel::Instance; finished && finished->HasResult())
            co_return;
        auto offerDone = std::make_shared<bool>(false);
        // Looked up again because the panel may have changed during the delay above.
        offer = MoveSelectPanel::Instance;
        if (offer)
            offer->SelectNewMove([offerDone] { *offerDone = true; });
        else
            *offerDone = true;
        co_await engine::WaitUntil([flag = offerDone.get()] { return *flag; });

        // The last floor has no elevator to ride to. With 3 floors, i is 2 here, becomes 3, and
        // the next pass takes the finishing branch at the top of the loop.
        if (i + 1 >= _loadedFloors.size()) {
            ++i;
            continue;
        }

        engine::Ref<Elevator> current(floor ? floor->Elevator() : nullptr);
        engine::Ref<Elevator> next(_loadedFloors[i + 1] ? _loadedFloors[i + 1]->Elevator() : nullptr);
        auto arrived = std::make_shared<bool>(false);
        if (movement && current && current->standPoint) {
            // The walk takes only x and y from the stand point and keeps z at 0. The step in depth
            // to the full stand position is made by Elevate through MovePlayer.
            const Vector3 stand = current->standPoint->position();
            movement->MoveToPosition(Vector3(stand.x, stand.y, 0), [arrived] { *arrived = true; });
        } else {
            // Without a fighter (or an elevator to walk to) there is no walk to wait for.
            *arrived = true;
        }
        co_await engine::WaitUntil([flag = arrived.get()] { return *flag; });

        co_await engine::WaitForSeconds(waitBeforeElevator);
        // Started but not awaited, so the next pass reveals the next floor while the ride plays.
        // That floor's activation is timed by floorActivationDelay, not by the end of the ride.
        if (ElevatorManager* rides = elevatorManager.get()) StartCoroutine(rides->Elevate(current, next));
        ++i;
    }
}
