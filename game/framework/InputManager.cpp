/*
 * Polls the primary pointer each frame and turns its offset from a centre point into a direction
 * and strength for listeners. A touch passes from pressed to dragging once it leaves the dead
 * zone, and releasing the button ends both.
 */
#include "game/framework/InputManager.h"

#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

using engine::Input;
using engine::Vector3;

void InputManager::Awake() {
    // Radii scale with the shorter side: a _dragMax of 0.2 on a 1920 by 1080 screen gives 216
    // pixels.
    const float side = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
    _maxDragRadius = _dragMax * side;
    _minDragRadius = _dragMin * side;
}

void InputManager::Update() {
    if (Input::GetMouseButtonDown(0) && !engine::EventSystem::IsPointerOverGameObject() &&
        !engine::EventSystem::IsPointerOverGameObject(0)) {
        _isTouching = true;
        OnTouchEvent.Raise(true);
        _centerPos = _handlePos = Input::mousePosition();
    }
    if (!_isTouching) return;
    if (!Input::GetMouseButton(0)) {
        _isDragging = false;
        _isTouching = false;
        OnTouchEvent.Raise(false);
        return;
    }

    _handlePos = Input::mousePosition();
    const Vector3 offset = _handlePos - _centerPos;
    const float d = glm::length(offset);
    const float c = std::min(d, _maxDragRadius);
    // A zero offset has no direction, and dividing by its length would give NaN.
    const Vector3 u = d > 0.00001f ? offset / d : Vector3(0, 0, 0);

    // Latched: returning to the dead zone does not end the drag.
    _isDragging = _isDragging || c >= _minDragRadius;
    if (!_isDragging) return;

    if (_freeMove) {
        const float t = engine::Mathf::Clamp01(_handleFollowSpeed * engine::Time::deltaTime());
        // The target lies c behind the finger, so the centre moves only when the drag exceeds the
        // largest radius.
        _centerPos = engine::Mathf::Lerp(_centerPos, _handlePos - u * c, t);
    }

    const Vector3 v = u * c;
    if (v.x != 0 || v.y != 0) _worldDirection = glm::normalize(Vector3(v.x, 0, v.y));

    if (OnDragEvent.Count() > 0) {
        const float strength = _distanceSensitive ? (_maxDragRadius > 0 ? c / _maxDragRadius : 0.0f) : 1.0f;
        OnDragEvent.Raise(_worldDirection, strength);
    }
}
