#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A tappable control: raises onClick when pressed and released on it, and shows its state by
/// tinting its target graphic and shrinking a little while held.
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    /// Raised on every accepted click.
    Event<> onClick;
    /// Whether the button reacts (a CanvasGroup above can also switch it off).
    bool interactable = true;
    /// The graphic that shows the state (the object's own graphic when not set).
    Ref<Graphic> targetGraphic;
    /// Tint at rest.
    Color normalColor{1, 1, 1, 1};
    /// Tint while held.
    Color pressedColor{0.82f, 0.82f, 0.82f, 1};
    /// Tint while not interactable.
    Color disabledColor{0.7f, 0.7f, 0.7f, 0.6f};
    /// Scale shown while held (1: no squash).
    float pressedScale = 0.94f;

    /// Whether a click would be accepted now.
    bool IsInteractable() const;
    /// Whether the pointer is holding the button.
    bool isPressed() const { return pressed_; }
    /// Raises onClick as a click would (when interactable).
    void Press();

    /// Shows the pressed look.
    void OnPointerDown(PointerEventData& eventData) override;
    /// Drops the pressed look.
    void OnPointerUp(PointerEventData& eventData) override;
    /// Raises onClick when interactable.
    void OnPointerClick(PointerEventData& eventData) override;

    /// Picks the object's own graphic as target when none is set.
    void Awake() override;
    /// Eases the press squash and keeps the tint current.
    void Update() override;
    /// Drops the pressed look.
    void OnDisable() override;

private:
    void ApplyTint();
    bool pressed_ = false;
};

} // namespace engine
