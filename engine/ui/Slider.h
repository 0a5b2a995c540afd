#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A horizontal control for a value from 0 to 1: pressing or dragging on its track moves the value
/// to the pointer; a fill image and a handle show it.
class Slider : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    /// Raised with the new value whenever a press or drag changes it.
    Event<float> onValueChanged;
    /// Horizontal fill that shows the value (optional).
    Ref<Image> fillImage;
    /// Handle moved along the track (optional; anchored on the track's left edge).
    Ref<RectTransform> handle;
    /// Raised once when the pointer lets go of the slider (a drag or a tap ended).
    Event<float> onRelease;

    /// The value, 0..1.
    float value() const { return value_; }
    /// Sets the value (clamped) without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    /// Sets the value (clamped) and raises onValueChanged when it changed.
    void SetValue(float v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    void FollowPointer(Vector2 screenPoint);
    void Show();
    float value_ = 1.0f;
};

} // namespace engine
