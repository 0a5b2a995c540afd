#include "content/ui/UiEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace content::ui {

float PopIn::EaseOutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

void PopIn::OnEnable() {
    if (!gameObject()->activeInHierarchy()) return;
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
    transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    if (group) group->SetAlpha(1);
}

void Breathe::Update() {
    phase_ += engine::Time::unscaledDeltaTime() * frequency * 6.2831853f;
    const float wave = 0.5f + 0.5f * std::sin(phase_);
    const float s = 1 + amplitude * wave;
    transform()->SetLocalScale(engine::Vector3(s, s, 1));
    if (group) group->SetAlpha(minAlpha + (1 - minAlpha) * wave);
}

} // namespace content::ui
