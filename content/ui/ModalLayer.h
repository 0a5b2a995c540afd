#pragma once

// The stacking of the game's modal screens: the move offer, the end of the level, the pause panel,
// the settings sheet and the quit question sit above the game screen and the start panel, and the
// one opened last is on top and takes the taps.

#include "engine/core/Behaviour.h"

namespace engine {
class Canvas;
class GameObject;
} // namespace engine

namespace content::ui {

/// Lifts a modal screen into a drawing layer of its own, one above every modal screen already open:
/// each time its object is shown, or when `Raise` is called for a screen that stays active (a sheet
/// that slides in and out). The hit test follows the drawing order, so the screen opened last
/// receives the taps. Purely a matter of order: what the screen does is unchanged.
class ModalLayer : public engine::Behaviour {
public:
    /// The layer of the first modal screen opened; every other screen of the game draws below it.
    static constexpr int kFirstOrder = 100;

    /// Raise the screen whenever its object becomes active (off for screens raised by hand).
    bool raiseOnEnable = true;

    /// Puts the screen on top of every open modal screen.
    void Raise();
    /// Gives the screen back the order it had before it was raised (it no longer counts as open).
    void Lower();
    /// Whether the screen counts as an open modal screen.
    bool raised() const { return raised_; }
    /// The screen's own drawing layer.
    engine::Canvas* layer() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool raised_ = false;
    int restingOrder_ = 0;
};

/// Makes an object a modal screen (adds its layer when it has none); returns it.
ModalLayer* MakeModal(engine::GameObject* screen, bool raiseOnEnable = true);

} // namespace content::ui
