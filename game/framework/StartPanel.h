#pragma once

#include "game/framework/GameUIPanel.h"

/// The "Tap to start" screen of a level.
class StartPanel : public GameUIPanel {
public:
    void OnShow() override {}
    void OnHide() override {}
    /// Tap handler: closes the start screen, then raises the start-of-play event.
    void TapToStart();
};
