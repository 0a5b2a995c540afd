#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Vantor::MultiResourceUpdateSystem {

class ResourceUpgradePack;
class UpgradePacksDataHolder;

/// Shows the requirements of one level's upgrade as a row of widgets, asks whether all are met and
/// pays them.
class UpgradePackLoader : public engine::Component {
public:
    /// The requirement table.
    const UpgradePacksDataHolder* upgradeDataHolder = nullptr;
    /// Lays the widgets out.
    engine::Ref<engine::Transform> parent;
    /// The widgets shown, in order.
    std::vector<engine::Ref<ResourceUpgradePack>> loadUpgrades;

    /// Uses this table from now on and shows the level's row.
    void LoadUI(const UpgradePacksDataHolder* upgrade, int level);
    /// Adds the widgets of the level's row (widgets already shown stay; unload first).
    void LoadUI(int level);
    /// Removes every widget shown.
    void UnloadUI();
    /// Whether every widget shown is met (true for none).
    bool CanUpgrade() const;
    /// Pays every widget, in order.
    void Upgrade();
    /// Completes every widget without paying, in order.
    void CompleteResources();
    /// Always true.
    bool IsReached() const { return true; }
};

} // namespace Vantor::MultiResourceUpdateSystem
