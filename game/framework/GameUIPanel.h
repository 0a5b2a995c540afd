#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

/// A screen of the game: shows and hides its content object, tells listeners, and is counted.
class GameUIPanel : public engine::Behaviour {
public:
    /// The panel's visible part; active while the panel is open.
    engine::Ref<engine::GameObject> content;
    /// Called after the panel has opened.
    engine::Event<> OpenedEvent;
    /// Called after the panel has closed.
    engine::Event<> ClosedEvent;

    /// Whether the panel is open.
    bool IsActive() const { return isActive_; }
    /// A popup does not count as an open panel.
    virtual bool IsPopup() const { return false; }
    /// The panel's own reaction to opening.
    virtual void OnShow() = 0;
    /// The panel's own reaction to closing.
    virtual void OnHide() = 0;
    /// Opens the panel (nothing when already open or when its object is inactive).
    virtual void Show();
    /// Closes the panel (nothing when already closed or when its object is inactive).
    virtual void Hide();

    void OnDestroy() override;

protected:
    /// Sets the open flag without side effects.
    void SetIsActive(bool v) { isActive_ = v; }

private:
    bool isActive_ = false;
};
