#pragma once

#include "engine/core/Event.h"

class GameUIPanel;

/// Global count of open (non-popup) panels, kept across scene changes.
class GameUIPanelsManager {
public:
    /// Open panels.
    static inline int activePanels = 0;
    /// Called when the first panel opens.
    static inline engine::Event<> OnAnyPanelShow;
    /// Called when the last open panel closes.
    static inline engine::Event<> OnAllPanelsHide;

    /// Counts a panel that has just opened or closed (popups are ignored).
    static void PanelUpdate(GameUIPanel* panel);
    /// Whether any panel is open.
    static bool IsAnyPanelActive() { return activePanels > 0; }
};
