#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Animation;
class Text;
} // namespace engine

/// The game screen's floor read-out ("FLOOR 2/5"): follows the building's current floor and pulses
/// when the fighter reaches a new one.
class FloorCounterUI : public engine::Component {
public:
    /// The read-out.
    engine::Ref<engine::Text> txtFloor;
    /// Plays "FloorChanged" on every new floor (optional).
    engine::Ref<engine::Animation> anim;

    /// The read-out's text for a floor of a building ("FLOOR 2/5"; floor 0 reads as the first floor).
    static std::string FormatFloor(int currentFloor, int totalFloor);

    void Update() override;

private:
    int shownFloor_ = -1;
    int shownTotal_ = -1;
};
