#pragma once

#include "game/framework/GameUIPanel.h"

#include <functional>

/// A panel of which a scene holds exactly one, reachable through a static Instance. T is the concrete panel.
template <typename T> class GameUIPanelSingletone : public GameUIPanel {
public:
    /// The live panel.
    static inline T* Instance = nullptr;

    /// Opens the live panel, if any.
    static void ShowPanel() {
        if (Instance) Instance->Show();
    }
    /// Closes the live panel, if any.
    static void HidePanel() {
        if (Instance) Instance->Hide();
    }
    /// Adds a listener to the live panel's OpenedEvent.
    template <typename O, typename C> static void RegisterOpenedListener(O* owner, void (C::*method)()) {
        if (Instance) Instance->OpenedEvent.Add(owner, method);
    }
    /// Removes a listener from the live panel's OpenedEvent.
    template <typename O, typename C> static void UnregisterOpenedListener(O* owner, void (C::*method)()) {
        if (Instance) Instance->OpenedEvent.Remove(owner, method);
    }
    /// Adds a listener to the live panel's ClosedEvent.
    template <typename O, typename C> static void RegisterClosedListener(O* owner, void (C::*method)()) {
        if (Instance) Instance->ClosedEvent.Add(owner, method);
    }
    /// Removes a listener from the live panel's ClosedEvent.
    template <typename O, typename C> static void UnregisterClosedListener(O* owner, void (C::*method)()) {
        if (Instance) Instance->ClosedEvent.Remove(owner, method);
    }

    void Awake() override { Instance = static_cast<T*>(this); }
    void OnDestroy() override {
        GameUIPanel::OnDestroy();
        if (Instance == this) Instance = nullptr;
    }
};
