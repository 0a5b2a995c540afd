/*
 * Shakes the view by writing the amplitude and frequency gains of the camera's noise component.
 * Awake looks that component up and silences it, and each CreateShake call starts a coroutine that
 * rewrites both gains every frame until its time is up. Callers reach the scene's shaker through
 * Instance.
 */
#include "game/enemies/ScreenShacker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"

namespace {
engine::Ref<ScreenShacker>& Cached() {
    static engine::Ref<ScreenShacker> cached;
    return cached;
}
} // namespace

ScreenShacker* ScreenShacker::Instance() {
    if (ScreenShacker* s = Cached().get()) return s;
    ScreenShacker* found = engine::FindObjectOfType<ScreenShacker>(true);
    // A failed search stores null, so the next call searches again.
    Cached() = found;
    return found;
}

void ScreenShacker::Awake() {
    engine::Camera* camera = cCamera.get();
    _cCameraMultiChannelPerlin = camera ? camera->gameObject()->GetComponent<engine::CameraNoise>() : nullptr;
    if (engine::CameraNoise* noise = _cCameraMultiChannelPerlin.get(); noise && noise->enabled()) {
        noise->amplitudeGain = 0;
        noise->frequencyGain = 0;
    }
}

void ScreenShacker::CreateShake(float amplitude, float frequency, float duration) {
    StartCoroutine(Shake(amplitude, frequency, duration));
}

engine::Routine ScreenShacker::Shake(float amplitude, float frequency, float duration) {
    float timer = 0;
    while (timer < duration) {
        // The clamp makes the last pass evaluate the curve at exactly 1, and the gains then keep
        // that final value until another shake writes them. A duration of zero or less writes
        // nothing.
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        const float strength = shakeCurve.Evaluate(engine::Mathf::Clamp01(timer / duration));
        if (engine::CameraNoise* noise = _cCameraMultiChannelPerlin.get()) {
            noise->amplitudeGain = amplitude * strength;
            noise->frequencyGain = frequency * strength;
        }
        co_await engine::WaitForEndOfFrame();
    }
}
