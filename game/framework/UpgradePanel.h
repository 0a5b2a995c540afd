#pragma once

#include "game/framework/GameUIPanelSingletone.h"

/// The upgrades screen; opened and closed by controls.
class UpgradePanel : public GameUIPanelSingletone<UpgradePanel> {
public:
    void OnShow() override {}
    void OnHide() override {}
};
