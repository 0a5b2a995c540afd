#pragma once

#include "game/framework/GameUIPanelSingletone.h"

/// The shop screen; opened and closed by controls.
class ShoppingPanel : public GameUIPanelSingletone<ShoppingPanel> {
public:
    void OnShow() override {}
    void OnHide() override {}
};
