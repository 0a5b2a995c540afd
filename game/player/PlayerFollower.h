#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"

/// Keeps its object at a fixed offset from the fighter (it stays put while there is no fighter).
class PlayerFollower : public engine::Component {
public:
    /// Offset from the fighter's position.
    engine::Vector3 offset{0, 0, 0};

    void Update() override;
};
