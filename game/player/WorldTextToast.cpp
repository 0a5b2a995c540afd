#include "game/player/WorldTextToast.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLabel3D.h"

using engine::Mathf;

void WorldTextToast::LoadText(const std::string& text) {
    if (txtMessage) txtMessage->SetText(text);
    engine::Destroy(gameObject(), kLifetime);
}

void WorldTextToast::Start() {
    origin_ = transform()->position();
    baseScale_ = transform()->localScale();
    if (txtMessage) {
        baseColor_ = txtMessage->color;
        baseOutline_ = txtMessage->outlineColor;
    }
    age_ = 0;
}

void WorldTextToast::Update() {
    // Pop in, ease upwards and fade out over the toast's short life.
    age_ += engine::Time::deltaTime();
    const float t = Mathf::Clamp01(age_ / kLifetime);
    const float easeOut = 1.0f - (1.0f - t) * (1.0f - t);
    transform()->SetPosition(origin_ + engine::Vector3(drift * easeOut, riseHeight * easeOut, 0));
    const float pop = t < 0.25f ? Mathf::Lerp(popScale, 1.0f, t / 0.25f) : 1.0f;
    transform()->SetLocalScale(baseScale_ * pop);
    if (txtMessage) {
        const float fade = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
        txtMessage->color.a = baseColor_.a * fade;
        txtMessage->outlineColor.a = baseOutline_.a * fade;
    }
}
