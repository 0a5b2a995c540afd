/*
 * Links a PanelEvent asset to the panel beside it: Awake finds the panel, then enabling fills the
 * show and hide slots and disabling or destruction empties them.
 */
#include "game/framework/UIPanelEventConnector.h"

#include "engine/core/GameObject.h"
#include "game/framework/GameUIPanel.h"
#include "game/framework/PanelEvent.h"

void UIPanelEventConnector::Awake() {
    uiPanel = gameObject()->GetComponent<GameUIPanel>();
}

void UIPanelEventConnector::RegisterListeneters() {
    if (!panelEvent || !uiPanel) return;
    // The callbacks hold a Ref rather than the raw pointer, so raising the event after the panel
    // is destroyed does nothing.
    engine::Ref<GameUIPanel> panel(uiPanel);
    panelEvent->RegisterShowListener([panel] {
        if (panel) panel->Show();
    });
    panelEvent->RegisterHideListener([panel] {
        if (panel) panel->Hide();
    });
}

void UIPanelEventConnector::UnregisterListeners() {
    if (!panelEvent) return;
    panelEvent->UnregisterShowListener();
    panelEvent->UnregisterHideListener();
}
