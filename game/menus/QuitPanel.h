#pragma once

#include "game/framework/GameUIPanel.h"

/// The menu's "quit?" question, asked before the game closes: yes quits, no goes back to the menu.
class QuitPanel : public GameUIPanel {
public:
    void OnShow() override {}
    void OnHide() override {}
    /// Yes button: closes the game.
    void Yes();
    /// No button: closes the question and stays in the menu.
    void No();
};
