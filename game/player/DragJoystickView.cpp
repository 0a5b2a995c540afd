/*
 * Shows the marker while the fighter is steered by hand, and the ring and knob only while a touch
 * is also held. Each frame it converts the touch's centre and handle from screen pixels into the
 * space of the ring's parent, then places the ring at the centre and the knob at a limited offset
 * from it. The time since the joystick appeared drives the pop-in scale.
 */
#include "game/player/DragJoystickView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/InputManager.h"
#include "game/framework/InputProvider.h"
#include "game/player/HandSteering.h"

using engine::Vector2;
using engine::Vector3;

void DragJoystickView::LateUpdate() {
    const bool steered = steering && steering->IsSteering();
    if (marker && marker->activeSelf() != steered) marker->SetActive(steered);
    InputManager* input = steered && inputProvider ? inputProvider->GetInputManager() : nullptr;
    const bool show = input && input->IsTouching();
    if (show != _shown) {
        _shown = show;
        _age = 0;
        if (ring) ring->gameObject()->SetActive(show);
    }
    if (!show || !ring) return;

    // Positions in the ring's parent, from screen pixels.
    auto* area = engine::RectTransform::Of(ring->transform()->parent()->gameObject());
    const Vector3 centre = input->CenterPos();
    const Vector2 at = area->ScreenToLocal(Vector2(centre.x, centre.y));
    ring->SetAnchoredPosition(at);
    if (knob) {
        const Vector3 handle = input->HandlePos();
        Vector2 offset = area->ScreenToLocal(Vector2(handle.x, handle.y)) - at;
        const float reach = ring->sizeDelta().x * 0.5f;
        const float length = glm::length(offset);
        // Shortens the offset but keeps its direction: with a reach of 50, (60, 80) becomes (30,
        // 40).
        if (length > reach && length > 0) offset *= reach / length;
        knob->SetAnchoredPosition(offset);
    }
    _age += engine::Time::unscaledDeltaTime();
    const float t = engine::Mathf::Clamp01(_age / kPopTime);
    // Fast at first, then slowing: at t = 0.5 this is 0.75, so the scale is already 0.9.
    const float ease = 1 - (1 - t) * (1 - t);
    const float scale = engine::Mathf::Lerp(0.6f, 1.0f, ease);
    ring->transform()->SetLocalScale(Vector3(scale, scale, 1));
}
