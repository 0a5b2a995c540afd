#pragma once

#include "engine/core/Event.h"

#include <string>

/// A named hook of a move: when an animation event of this name reaches the fighter, the callbacks
/// run (in the templates they call the move's hit operation).
struct AnimEvent {
    /// Name carried by the animation clip's event.
    std::string eventName;
    /// What runs when the event arrives.
    engine::Event<> events;
};
