/*
 * Plays the default clip on each press and a glow clip after three seconds without one.
 */
#include "game/menus/PlayButtonAnimation.h"

#include "engine/input/Input.h"

void PlayButtonAnimation::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (auto* a = anim.get()) {
        a->Rewind();
        a->Play("Default");
    }
    // Drops the earlier countdown, so only the latest press leads to a glow.
    StopCoroutine(_timerCoroutine);
    _timerCoroutine = StartCoroutine(GlowLater());
}

engine::Routine PlayButtonAnimation::GlowLater() {
    co_await engine::WaitForSeconds(3.0f);
    if (auto* a = anim.get()) {
        a->Rewind();
        a->Play("PlayButtonGlow");
    }
}
