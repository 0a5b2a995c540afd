#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Types.h"

class Elevator;
class Player;
class PlayerAutoMovement;

/// Plays the ride between two floors: doors open, the fighter steps in, the doors close, the fighter
/// jumps to the next floor's elevator, those doors open, it steps out and they close behind it. The
/// fighter's movement is stopped and its body frozen for the whole ride.
class ElevatorManager : public engine::Behaviour {
public:
    /// The fighter's hub (taken from the scene on the first frame).
    engine::Ref<Player> player;
    /// The fighter's movement (taken from the scene on the first frame).
    engine::Ref<PlayerAutoMovement> playerAutoMovement;

    /// The ride from one elevator to the next, as a timed sequence the caller starts.
    engine::Routine Elevate(engine::Ref<Elevator> currentFloor, engine::Ref<Elevator> nextFloor);
    /// The 0.1 s step in or out, as a timed sequence.
    engine::Routine MovePlayer(engine::Vector3 targetPosition);

    void Start() override;
};
