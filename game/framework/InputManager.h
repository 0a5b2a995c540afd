#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Types.h"

/// Turns the primary pointer into a virtual joystick: a touch starts at a centre point, dragging
/// away from it gives a direction on the ground plane (screen right is world +x, screen up world +z)
/// and a strength. Touches that start on a UI element are left to the UI.
class InputManager : public engine::Component {
public:
    /// Dead zone, as a fraction of the shorter screen side.
    float _dragMin = 0;
    /// Largest drag, as a fraction of the shorter screen side.
    float _dragMax = 0;
    /// The centre follows the finger when it goes beyond the largest drag.
    bool _freeMove = false;
    /// The strength grows with the drag distance; otherwise it is always 1.
    bool _distanceSensitive = false;
    /// How fast the centre follows, per second.
    float _handleFollowSpeed = 0;

    /// True when a touch starts, false when it ends.
    engine::Event<bool> OnTouchEvent;
    /// Every frame of a drag: the direction on the ground plane and the strength.
    engine::Event<engine::Vector3, float> OnDragEvent;

    /// Where the touch started, or where the centre has been dragged to (screen pixels).
    engine::Vector3 CenterPos() const { return _centerPos; }
    /// The pointer's current position (screen pixels).
    engine::Vector3 HandlePos() const { return _handlePos; }
    /// Whether the drag has left the dead zone during this touch.
    bool IsDragging() const { return _isDragging; }
    /// Whether a touch is in progress.
    bool IsTouching() const { return _isTouching; }
    /// The largest drag in pixels.
    float MaxDragRadius() const { return _maxDragRadius; }
    /// The dead zone in pixels.
    float MinDragRadius() const { return _minDragRadius; }

    void Awake() override;
    void Update() override;

private:
    engine::Vector3 _centerPos{0, 0, 0};
    engine::Vector3 _handlePos{0, 0, 0};
    bool _isDragging = false;
    float _maxDragRadius = 0;
    float _minDragRadius = 0;
    engine::Vector3 _worldDirection{0, 0, 0};
    bool _isTouching = false;
};
