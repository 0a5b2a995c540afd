/*
 * Moves a cursor image with the pointer, swaps its sprite on press and release, and plays a show
 * or hide clip on the H key.
 */
#include "game/menus/MouseChase.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"

void MouseChase::Start() {
    if (auto* i = image.get()) i->sprite = sprite_idle;
    if (auto* g = objectCnavasGroup.get()) g->SetAlpha(isStartActive ? 1.0f : 0.0f);
}

void MouseChase::Update() {
    engine::RectTransform* cursor = objectTransform.get();
    engine::RectTransform* parent = parentRect.get();
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    // A zero screen size would divide by zero below.
    if (cursor && parent && sw > 0 && sh > 0) {
        const engine::Vector3 p = engine::Input::mousePosition();
        const engine::Vector2 size = parent->rect().size();
        cursor->SetAnchoredPosition({p.x * size.y / sh - size.x / 2, p.y * size.x / sw - size.y / 2});
    }
    if (auto* i = image.get()) {
        // Both checks run, so a press and release within one frame ends on the idle sprite.
        if (engine::Input::GetMouseButtonDown(0)) i->sprite = sprite_hold;
        if (engine::Input::GetMouseButtonUp(0)) i->sprite = sprite_idle;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::H)) {
        // The clip is picked from the state before the flip.
        if (auto* a = handAnim.get()) a->Play(isHandShown ? "HandAnim_hide" : "HandAnim_show");
        isHandShown = !isHandShown;
    }
}
