#pragma once

#include "engine/core/Component.h"

class PanelEvent;
class GameUIPanel;

/// Binds a PanelEvent's show and hide slots to the panel on the same object while enabled.
class UIPanelEventConnector : public engine::Component {
public:
    /// The asset whose slots this connector fills.
    PanelEvent* panelEvent = nullptr;
    /// The panel on the same object (looked up when the connector is created).
    GameUIPanel* uiPanel = nullptr;

    /// Fills the slots with the panel's Show and Hide.
    void RegisterListeneters();
    /// Empties both slots.
    void UnregisterListeners();

    void Awake() override;
    void OnEnable() override { RegisterListeneters(); }
    void OnDisable() override { UnregisterListeners(); }
    void OnDestroy() override { UnregisterListeners(); }
};
