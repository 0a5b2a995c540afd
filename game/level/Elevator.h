#pragma once

#include "engine/core/Component.h"

#include <string_view>

namespace engine {
class Animation;
}

/// A floor's elevator: where the fighter stands inside, and its door clips ("OpenDoor", "CloseDoor").
/// The elevator's own position is the point in front of it where the fighter steps out to.
class Elevator : public engine::Component {
public:
    /// Where the fighter stands inside; also the point it walks to before the ride.
    engine::Ref<engine::Transform> standPoint;
    /// Holds the door clips.
    engine::Ref<engine::Animation> anim;

    /// Starts the named clip and returns its length in seconds (0 when there is no such clip).
    float PlayAnimation(std::string_view animationName);
};
