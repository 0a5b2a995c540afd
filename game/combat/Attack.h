#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Sprite;
}
class PlayerAttacker;

/// Base of every move the attacker plays: a timed sequence plus the events its attack icon follows.
class Attack : public engine::Behaviour {
public:
    /// Raised when the move starts its active part, with that part's length in seconds.
    engine::Event<float> AttackActivatedEvent;
    /// Raised by the attacker when it is this move's turn.
    engine::Event<> NextUpEvent;
    /// The attacker that plays the move.
    engine::Ref<PlayerAttacker> AttackManager;
    /// Icon shown while the move is active, for moves without icons of their own.
    const engine::Sprite* defaultActiveIcon = nullptr;
    /// Icon shown at rest, for moves without icons of their own.
    const engine::Sprite* defaultBaseIcon = nullptr;

    /// The move's icon while active.
    virtual const engine::Sprite* ActiveIcon() const { return defaultActiveIcon; }
    /// The move's icon at rest.
    virtual const engine::Sprite* BaseIcon() const { return defaultBaseIcon; }
    /// Sets the attacker that plays the move.
    virtual void LoadAttackManager(PlayerAttacker* playerAttacker);
    /// Plays the move; the sequence ends when the move is done. Here: activation of 1 s, one frame.
    virtual engine::Routine AttackAsync();
};
