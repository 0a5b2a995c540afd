/*
 * Turns pointer events into a held flag and a click event, and shows the state by tint and scale.
 * Pointer down and up change the flag, while a click goes through Press, which checks again
 * whether the button may react. Update retints every frame, so a change in a CanvasGroup above
 * shows without any pointer event.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::Press() {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Raise();
}

void Button::OnPointerDown(PointerEventData& /*eventData*/) {
    pressed_ = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData& /*eventData*/) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
    ApplyTint();
}

void Button::ApplyTint() {
    if (Graphic* g = targetGraphic.get())
        g->SetStateTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::Update() {
    ApplyTint();
    RectTransform* rt = RectTransform::Of(gameObject());
    const float target = pressed_ ? pressedScale : 1.0f;
    // Makes the easing independent of the frame rate: at 1/60 s k is about 0.39, and two such
    // frames go as far as one of 1/30 s.
    const float k = 1.0f - std::exp(-Time::unscaledDeltaTime() * 30.0f);
    float s = rt->visualScale.x + (target - rt->visualScale.x) * k;
    // The easing alone only approaches its target, so the last bit is snapped.
    if (std::abs(s - target) < 1e-3f) s = target;
    rt->visualScale = {s, s};
}

void Button::OnDisable() {
    pressed_ = false;
    RectTransform::Of(gameObject())->visualScale = {1, 1};
    ApplyTint();
}

} // namespace engine
