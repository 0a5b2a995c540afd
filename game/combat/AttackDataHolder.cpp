/*
 * Turns pointer events into dragging a move onto the fighter. Each handler stores the pointer
 * position and then runs its step: PointerDown creates the copy held in _graphics, OnDragged moves
 * it and PointerUp destroys it. Start finds the attacker and the UI camera; without that camera
 * the copy stays where it was lifted.
 */
#include "game/combat/AttackDataHolder.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/combat/AttackData.h"
#include "game/combat/PlayerAttacker.h"
#include "game/player/Player.h"

using engine::Vector3;

void AttackDataHolder::Start() {
    if (Player* hub = Player::Instance()) _playerAttacker = hub->gameObject()->GetComponent<PlayerAttacker>();
    if (auto* rt = engine::Runtime::Current())
        if (engine::GameObject* cam = rt->FindWithTag("UICamera"))
            _uiCamera = cam->GetComponent<engine::Camera>();
    if (icon && loadedAttack) {
        const engine::Sprite* active = nullptr;
        const engine::Sprite* rest = nullptr;
        AttackData::TemplateIcons(*loadedAttack, active, rest);
        icon->sprite = active;
    }
}

void AttackDataHolder::OnDestroy() {
    // Covers a button destroyed in mid-drag, whose copy would otherwise stay in the scene.
    if (_graphics) engine::Destroy(_graphics.get());
}

void AttackDataHolder::PointerDown() {
    if (!targetGraphics) return;
    _graphics = engine::Instantiate(*targetGraphics, transform()->position(), engine::Quaternion(1, 0, 0, 0));
}

void AttackDataHolder::OnDragged() {
    engine::GameObject* copy = _graphics.get();
    engine::Camera* cam = _uiCamera.get();
    if (!copy || !cam) return;
    const Vector3 viewport = cam->ScreenToViewportPoint(Vector3(pointer_.x, pointer_.y, 0));
    Vector3 world = cam->ViewportToWorldPoint(viewport);
    // Depth is overwritten after the conversion, so the copy stays at 100 whatever depth the
    // camera returns.
    world.z = 100;
    copy->transform()->SetPosition(world);
}

void AttackDataHolder::PointerUp() {
    if (icon && loadedAttack) {
        const engine::Sprite* active = nullptr;
        const engine::Sprite* rest = nullptr;
        AttackData::TemplateIcons(*loadedAttack, active, rest);
        icon->sprite = rest;
    }
    // No drop position is tested: releasing the pointer anywhere hands the move over.
    if (loadedAttack && loadWeaopn && _playerAttacker) _playerAttacker->AddAttack(*loadedAttack);
    if (_graphics) engine::Destroy(_graphics.get());
    // Clearing the reference at once makes DraggedGraphics report null and turns further drag
    // events into no-ops.
    _graphics.Reset();
}

void AttackDataHolder::OnPointerDown(engine::PointerEventData& eventData) {
    pointer_ = eventData.position;
    PointerDown();
}

void AttackDataHolder::OnPointerUp(engine::PointerEventData& eventData) {
    pointer_ = eventData.position;
    PointerUp();
}

void AttackDataHolder::OnDrag(engine::PointerEventData& eventData) {
    pointer_ = eventData.position;
    OnDragged();
}
