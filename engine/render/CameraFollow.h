#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace engine {

/// A virtual camera that follows a look point: each frame its position glides towards the look
/// point plus an offset (the side view keeps its rotation). The glide is a critically damped spring,
/// so a move starts gently, never overshoots and settles gently.
class CameraFollow : public Component {
public:
    /// The point followed (the fighter's look point); nothing moves while it is empty.
    Ref<Transform> target;
    /// World offset from the look point to the camera.
    Vector3 offset = Vector3(0, 2, -14);
    /// A further shift that a framing rule sets each frame (to centre a group, to pull back).
    Vector3 framing = Vector3(0, 0, 0);
    /// Time in seconds the camera takes to close most of the gap per axis (0: stays locked on).
    Vector3 damping = Vector3(0.25f, 0.35f, 0.25f);
    /// Turn the camera to look at the look point as well.
    bool lookAtTarget = false;

    /// Jumps straight to the followed position (a cut).
    void SnapToTarget();
    /// The position the camera glides towards.
    Vector3 DesiredPosition() const;
    /// The camera's speed along each axis now.
    Vector3 Velocity() const { return velocity_; }

    /// One step of the spring for one axis: the new position, with `velocity` updated.
    static float Glide(float position, float goal, float& velocity, float smoothTime, float deltaTime);

    /// Starts on the look point.
    void Start() override;
    /// Glides towards the look point.
    void LateUpdate() override;

private:
    Vector3 velocity_ = Vector3(0, 0, 0);
};

} // namespace engine
