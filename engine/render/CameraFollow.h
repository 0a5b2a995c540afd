#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace engine {

/// A virtual camera that follows a look point: each frame its position eases towards the look
/// point plus an offset (the side view keeps its rotation).
class CameraFollow : public Component {
public:
    /// The point followed (the fighter's look point); nothing moves while it is empty.
    Ref<Transform> target;
    /// World offset from the look point to the camera.
    Vector3 offset = Vector3(0, 2, -14);
    /// Time in seconds the camera takes to close most of the gap per axis (0: stays locked on).
    Vector3 damping = Vector3(0.25f, 0.35f, 0.25f);
    /// Turn the camera to look at the look point as well.
    bool lookAtTarget = false;

    /// Jumps straight to the followed position (a cut).
    void SnapToTarget();
    /// The position the camera eases towards.
    Vector3 DesiredPosition() const;

    /// Starts on the look point.
    void Start() override;
    /// Eases towards the look point.
    void LateUpdate() override;
};

} // namespace engine
