/*
 * Turns a press or drag into a fraction of the track's width, stores it clamped to 0..1 and moves
 * the fill and handle before listeners hear of it.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValueWithoutNotify(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    Show();
}

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compares clamped values, so dragging on past an end raises nothing more.
    if (std::abs(value_ - before) > 1e-6f) onValueChanged.Raise(value_);
}

void Slider::Show() {
    if (Image* fill = fillImage.get()) fill->SetFillAmount(value_);
    RectTransform* track = RectTransform::Of(gameObject());
    if (RectTransform* h = handle.get(); h && track) {
        const Vector2 p = h->anchoredPosition();
        h->SetAnchoredPosition({track->rect().width * value_, p.y});
    }
}

void Slider::FollowPointer(Vector2 screenPoint) {
    RectTransform* track = RectTransform::Of(gameObject());
    if (!track) return;
    const Rect r = track->rect();
    // A track with no width would make the division below meaningless.
    if (r.width <= 0) return;
    const Vector2 local = track->ScreenToLocal(screenPoint);
    // With r.x = -100 and a width of 200, a local x of 50 gives 0.75.
    SetValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    FollowPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    FollowPointer(eventData.position);
}

void Slider::OnPointerUp(PointerEventData& /*eventData*/) {
    onRelease.Raise(value_);
}

} // namespace engine
