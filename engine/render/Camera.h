#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <glm/mat4x4.hpp>

namespace engine {

/// What a camera does to the frame before it draws.
enum class CameraClearFlags {
    /// Fills the frame with the background colour.
    SolidColor,
    /// Keeps what earlier cameras drew and clears only depth.
    Depth,
    /// Keeps colour and depth.
    Nothing,
};

/// A camera: looks along its object's +z (the side view of the building looks along world +z).
/// Screen points are pixels from the bottom-left corner, viewport points run 0..1 across the
/// screen, and the z of a screen or viewport point is the distance in front of the camera.
class Camera : public Component {
public:
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    /// Nearest distance drawn.
    float nearClipPlane = 0.3f;
    /// Farthest distance drawn.
    float farClipPlane = 1000.0f;
    /// Colour the frame is cleared to.
    Color backgroundColor = Color(0.55f, 0.80f, 0.98f, 1.0f);
    /// Optional colour at the bottom of the frame blended up into backgroundColor (alpha 0: none).
    Color backgroundBottomColor = Color(0, 0, 0, 0);
    /// How the frame is prepared before drawing.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    /// Parallel projection instead of perspective.
    bool orthographic = false;
    /// Half the height of the view in world units (orthographic).
    float orthographicSize = 5.0f;
    /// Cameras draw in increasing depth order.
    float depth = 0.0f;
    /// Layers this camera draws (bit n for layer n).
    unsigned cullingMask = ~0u;

    /// The main camera: the first live camera tagged "MainCamera", else the first live camera.
    static Camera* main();

    /// Width over height of the screen.
    float aspect() const;
    /// World space to camera space (the camera at the origin looking along +z), without shake.
    glm::mat4 worldToCameraMatrix() const;
    /// Camera space to clip space (OpenGL depth range).
    glm::mat4 projectionMatrix() const;

    /// World point to viewport point (z: distance in front of the camera).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// Viewport point (z: distance in front of the camera) to world point.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    /// World point to screen pixels (z: distance in front of the camera).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Screen pixels (z: distance in front of the camera) to world point.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// Screen pixels to viewport point (z kept).
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    /// Viewport point to screen pixels (z kept).
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    /// Joins the cameras that draw.
    void OnEnable() override;
    /// Leaves the cameras that draw.
    void OnDisable() override;
};

} // namespace engine
