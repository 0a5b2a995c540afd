#pragma once

#include "game/framework/GameUIPanel.h"

/// The in-level overlay; opens when play starts.
class GamePlayPanel : public GameUIPanel {
public:
    void OnShow() override {}
    void OnHide() override {}
    void Start() override;
};
