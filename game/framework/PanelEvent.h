#pragma once

#include "engine/core/ScriptableObject.h"

#include <functional>

/// Shows or hides one panel through an asset: one show slot and one hide slot.
class PanelEvent : public engine::ScriptableObject {
public:
    /// The show slot (at most one callback).
    std::function<void()> showListener;
    /// The hide slot (at most one callback).
    std::function<void()> hideListener;

    /// Calls the show slot if set.
    void Show() {
        if (showListener) showListener();
    }
    /// Calls the hide slot if set.
    void Hide() {
        if (hideListener) hideListener();
    }
    /// Replaces the show slot.
    void RegisterShowListener(std::function<void()> action) { showListener = std::move(action); }
    /// Replaces the hide slot.
    void RegisterHideListener(std::function<void()> action) { hideListener = std::move(action); }
    /// Empties the show slot.
    void UnregisterShowListener() { showListener = nullptr; }
    /// Empties the hide slot.
    void UnregisterHideListener() { hideListener = nullptr; }
    /// Empties both slots.
    void Clear() {
        showListener = nullptr;
        hideListener = nullptr;
    }

    void Deserialize(engine::AssetReader&) override {}
};
