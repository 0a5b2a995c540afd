/*
 * Slides an anchored position between the resting place read in Awake and a hidden place computed
 * from it. Show and Hide share one coroutine handle, so a new slide stops the previous one first.
 */
#include "game/menus/AUIElementMover.h"

#include "engine/core/Time.h"

#include <algorithm>

void AUIElementMover::Awake() {
    if (auto* rt = rectTransform.get()) _baseOffset = rt->anchoredPosition();
}

void AUIElementMover::Show(float delay) {
    StopCoroutine(_movementCoroutine);
    _movementCoroutine = StartCoroutine(Slide(_baseOffset, delay));
}

void AUIElementMover::Hide() {
    StopCoroutine(_movementCoroutine);
    _movementCoroutine = StartCoroutine(Slide(HiddenPlace(), 0));
}

void AUIElementMover::FastHide() {
    if (auto* rt = rectTransform.get()) rt->SetAnchoredPosition(HiddenPlace());
}

engine::Routine AUIElementMover::Slide(engine::Vector2 target, float delay) {
    engine::RectTransform* rt = rectTransform.get();
    if (!rt) co_return;
    // Read before the delay; a slide that replaces another starts from wherever that one left the
    // element.
    const engine::Vector2 start = rt->anchoredPosition();
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    float timer = 0;
    while (timer < duration) {
        // The clamp makes the last step evaluate the curve at exactly 1, whatever the frame
        // length.
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        if (auto* r = rectTransform.get())
            r->SetAnchoredPosition(start + (target - start) * speedCurve(timer / duration));
        co_await engine::WaitForEndOfFrame();
    }
}
