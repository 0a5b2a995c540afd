#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"

/// Keeps an object at a fixed offset from a point of the fighter's body; it stays where it is once that
/// point is gone.
class BodyWeaponMovement : public engine::Component {
public:
    /// The point followed.
    engine::Ref<engine::Transform> followPoint;
    /// Offset from that point.
    engine::Vector3 offset{0, 0, 0};

    void Update() override;
};
