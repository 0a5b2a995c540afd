/*
 * Animates a short-lived text from a single age counter. Awake records the normal scale and
 * colours, LoadText records the start point and starts the life timer, and Update derives
 * position, size and alpha from those records until Finish hides or destroys the toast.
 */
#include "game/player/WorldTextToast.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLabel3D.h"
#include "game/economy/ATimer.h"

using engine::Mathf;

void WorldTextToast::Awake() {
    baseScale_ = transform()->localScale();
    if (txtMessage) {
        baseColor_ = txtMessage->color;
        baseOutline_ = txtMessage->outlineColor;
    }
}

void WorldTextToast::LoadText(const std::string& text) {
    if (txtMessage) txtMessage->SetText(text);
    // Update works from this point and not from the last position, so the toast must be placed
    // before LoadText is called.
    origin_ = transform()->position();
    age_ = 0;
    showing_ = true;
    StopAllCoroutines(); // a copy shown again starts a fresh life
    StartCoroutine(ATimer::TimerAsync(kLifetime, [this] { Finish(); }));
}

void WorldTextToast::Finish() {
    showing_ = false;
    if (OnDestroyEvent)
        gameObject()->SetActive(false); // back to the pool
    else
        engine::Destroy(gameObject());
}

void WorldTextToast::Update() {
    if (!showing_) return;
    // Pop in, ease upwards and fade out over the toast's short life.
    age_ += engine::Time::deltaTime();
    const float t = Mathf::Clamp01(age_ / kLifetime);
    // Fast at first, then slowing: t = 0.5 gives 0.75, so a riseHeight of 1.2 has already risen
    // 0.9.
    const float easeOut = 1.0f - (1.0f - t) * (1.0f - t);
    transform()->SetPosition(origin_ + engine::Vector3(drift * easeOut, riseHeight * easeOut, 0));
    // Shrinks to normal size in the first quarter of the life; with popScale 1.6, t = 0.125 gives
    // 1.3.
    const float pop = t < 0.25f ? Mathf::Lerp(popScale, 1.0f, t / 0.25f) : 1.0f;
    transform()->SetLocalScale(baseScale_ * pop);
    if (txtMessage) {
        // Opaque up to t = 0.6, then linear to 0: t = 0.8 gives half the alpha.
        const float fade = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
        txtMessage->color.a = baseColor_.a * fade;
        txtMessage->outlineColor.a = baseOutline_.a * fade;
    }
}
