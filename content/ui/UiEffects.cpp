/*
 * Animates interface objects by setting scale, alpha or position from a timer on unscaled time.
 * PopIn runs as a coroutine started on enable, while the other behaviours advance in Update.
 * DropIn keeps its motion in OffsetAt, a function of time alone, and adds the result to a stored
 * resting place.
 */
#include "content/ui/UiEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace content::ui {

// Halfway, at t 0.5, the result is already about 1.09; it then settles back to 1.
float PopIn::EaseOutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

void PopIn::OnEnable() {
    if (!gameObject()->activeInHierarchy()) return;
    // The start state is set here and not in the coroutine, so the object does not show at full
    // size during `delay`.
    transform()->SetLocalScale(engine::Vector3(fromScale, fromScale, 1));
    if (group) group->SetAlpha(0);
    StartCoroutine(Play());
}

engine::Routine PopIn::Play() {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    float timer = 0;
    while (timer < duration) {
        timer = engine::Mathf::Clamp(timer + engine::Time::unscaledDeltaTime(), 0.0f, duration);
        const float t = engine::Mathf::Clamp01(timer / duration);
        const float s = fromScale + (1 - fromScale) * EaseOutBack(t);
        transform()->SetLocalScale(engine::Vector3(s, s, 1));
        if (group) group->SetAlpha(engine::Mathf::Clamp01(t * 2));
        co_await engine::WaitForEndOfFrame();
    }
    // Also sets the end state when `duration` is 0 and the loop never runs.
    transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    if (group) group->SetAlpha(1);
}

void Breathe::Update() {
    phase_ += engine::Time::unscaledDeltaTime() * frequency * 6.2831853f;
    // The sine is mapped to 0..1, so the scale stays between 1 and 1 + amplitude.
    const float wave = 0.5f + 0.5f * std::sin(phase_);
    const float s = 1 + amplitude * wave;
    transform()->SetLocalScale(engine::Vector3(s, s, 1));
    if (group) group->SetAlpha(minAlpha + (1 - minAlpha) * wave);
}

void CardPop::Update() {
    timer_ += engine::Time::unscaledDeltaTime();
    // A duration of 0 counts as finished, so the object is destroyed on the first update.
    const float t = duration > 0 ? engine::Mathf::Clamp01(timer_ / duration) : 1.0f;
    // Swells fast, then keeps growing slowly while it fades.
    const float s = 1 + swell * (1 - (1 - t) * (1 - t));
    transform()->SetLocalScale(engine::Vector3(s, s, 1));
    if (group) group->SetAlpha(1 - t * t);
    if (t >= 1) engine::Destroy(gameObject());
}

engine::Vector2 DropIn::OffsetAt(float seconds) const {
    if (duration > 0 && seconds < duration) {
        // Falls with a bounce: the standard bounce ease on the way down.
        float t = seconds / duration;
        // The first arc lands at t 1/2.75. The later arcs dip to 0.75, 0.9375 and 0.984375, which
        // for a height of 600 are rebounds of 150, 37.5 and about 9.4.
        float bounce;
        if (t < 1 / 2.75f)
            bounce = 7.5625f * t * t;
        else if (t < 2 / 2.75f) {
            t -= 1.5f / 2.75f;
            bounce = 7.5625f * t * t + 0.75f;
        } else if (t < 2.5f / 2.75f) {
            t -= 2.25f / 2.75f;
            bounce = 7.5625f * t * t + 0.9375f;
        } else {
            t -= 2.625f / 2.75f;
            bounce = 7.5625f * t * t + 0.984375f;
        }
        return {0, height * (1 - bounce)};
    }
    const float after = seconds - duration;
    if (shake > 0 && after < shake) {
        const float fade = 1 - after / shake;
        return {shakeAmplitude * fade * std::sin(after * 70.0f), 0};
    }
    return {0, 0};
}

void DropIn::OnEnable() {
    auto* rt = engine::RectTransform::Of(gameObject());
    // The resting place is read only once; reading it again after a hide in mid-fall would store a
    // displaced position.
    if (!hasRest_) {
        rest_ = rt->anchoredPosition();
        hasRest_ = true;
    }
    timer_ = 0;
    rt->SetAnchoredPosition(rest_ + OffsetAt(0));
}

void DropIn::Update() {
    // The update that first passes the end still runs, and its zero offset puts the object exactly
    // at rest.
    if (timer_ > duration + shake) return;
    timer_ += engine::Time::unscaledDeltaTime();
    engine::RectTransform::Of(gameObject())->SetAnchoredPosition(rest_ + OffsetAt(timer_));
}

} // namespace content::ui
