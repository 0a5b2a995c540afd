/*
 * Counts open non-popup panels and raises an event only when the count leaves zero or returns to
 * it.
 */
#include "game/framework/GameUIPanelsManager.h"

#include "game/framework/GameUIPanel.h"

void GameUIPanelsManager::PanelUpdate(GameUIPanel* panel) {
    if (panel->IsPopup()) return;
    if (panel->IsActive()) {
        if (activePanels == 0) OnAnyPanelShow.Raise();
        ++activePanels;
    } else {
        --activePanels;
        if (activePanels == 0) OnAllPanelsHide.Raise();
    }
}
