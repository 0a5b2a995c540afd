#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
class GameObject;
class Image;
} // namespace engine
class Attack;
class PlayerAttacker;

/// A draggable move button: pressing it lifts a copy of the move's graphic that follows the pointer;
/// releasing it hands the move to the fighter (when loadWeaopn is set).
class AttackDataHolder : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IDragHandler {
public:
    /// The move handed to the fighter.
    const engine::Prefab<Attack>* loadedAttack = nullptr;
    /// Graphic shown under the pointer while dragging.
    const engine::Prefab<engine::GameObject>* targetGraphics = nullptr;
    /// Shows the move's icon.
    engine::Ref<engine::Image> icon;
    /// Whether releasing hands the move to the fighter.
    bool loadWeaopn = false;

    /// Lifts a copy of targetGraphics at the button's position.
    void PointerDown();
    /// Moves the copy to the pointer (in the UI camera's world, at depth 100).
    void OnDragged();
    /// Shows the rest icon, hands the move over when allowed and drops the copy.
    void PointerUp();

    /// The copy under the pointer (null when not dragging).
    engine::GameObject* DraggedGraphics() const { return _graphics.get(); }

    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

private:
    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<engine::GameObject> _graphics;
    engine::Ref<PlayerAttacker> _playerAttacker;
    engine::Vector2 pointer_{0, 0};
};
