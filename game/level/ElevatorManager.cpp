/*
 * Moves the fighter between two elevators as a timed sequence. Elevate takes control of the
 * fighter's movement, runs the doors and steps in order, and gives control back at the end.
 * Missing elevators or a missing fighter skip their own steps, while the fixed pauses still run.
 * MovePlayer sets the transform directly, which is why normal movement is stopped first.
 */
#include "game/level/ElevatorManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/Elevator.h"
#include "game/player/Player.h"
#include "game/player/PlayerAutoMovement.h"

using engine::Vector3;

namespace {
constexpr float kStepTime = 0.1f;
// Counted from the end of the step in to the start of the "CloseDoor" clip.
constexpr float kDoorCloseDelay = 0.23f;
constexpr float kArrivalPause = 0.3f;
} // namespace

void ElevatorManager::Start() {
    Player* hub = Player::Instance();
    player = hub;
    playerAutoMovement = hub ? hub->gameObject()->GetComponent<PlayerAutoMovement>() : nullptr;
}

engine::Routine ElevatorManager::Elevate(engine::Ref<Elevator> currentFloor,
                                         engine::Ref<Elevator> nextFloor) {
    if (auto* movement = playerAutoMovement.get()) {
        movement->ForceStop(true);
        movement->FreezeRigidbody();
    }
    if (currentFloor) currentFloor->PlayAnimation("OpenDoor");
    if (currentFloor && currentFloor->standPoint) co_await MovePlayer(currentFloor->standPoint->position());
    co_await engine::WaitForSeconds(kDoorCloseDelay);

    if (currentFloor) currentFloor->PlayAnimation("CloseDoor");
    Vector3 exitPoint(0, 0, 0);
    if (nextFloor) {
        if (player && nextFloor->standPoint)
            player->transform()->SetPosition(nextFloor->standPoint->position());
        // Copied now, so the step out has its target without asking the elevator again after the
        // waits.
        exitPoint = nextFloor->transform()->position();
    }
    co_await engine::WaitForSeconds(kArrivalPause);

    if (nextFloor) {
        const float doorTime = nextFloor->PlayAnimation("OpenDoor");
        co_await engine::WaitForSeconds(doorTime);
        co_await MovePlayer(exitPoint);
        // Checked again because the elevator may have been destroyed during the two waits above.
        if (nextFloor) nextFloor->PlayAnimation("CloseDoor");
    }
    // Outside the nextFloor branch, so the fighter is released even when there is no elevator to
    // arrive at.
    if (auto* movement = playerAutoMovement.get()) {
        movement->ForceStop(false);
        movement->UnFreezeRigidbody();
    }
}

engine::Routine ElevatorManager::MovePlayer(Vector3 targetPosition) {
    if (!player) co_return;
    const Vector3 start = player->transform()->position();
    float timer = 0;
    while (timer < kStepTime) {
        // Clamping makes the last step land exactly on the target: with frames of 0.04 s, t runs
        // 0.4, 0.8, 1 and not 1.2.
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, kStepTime);
        const float t = engine::Mathf::Clamp01(timer / kStepTime);
        // The fighter can disappear between frames, so the check at the top is not enough.
        if (!player) co_return;
        player->transform()->SetPosition(start + (targetPosition - start) * t);
        co_await engine::WaitForEndOfFrame();
    }
}
