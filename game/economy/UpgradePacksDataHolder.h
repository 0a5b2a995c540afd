#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/ScriptableObject.h"

#include <vector>

namespace engine {
class AssetReader;
}

namespace Vantor::MultiResourceUpdateSystem {

class ResourceUpgradePack;

/// One requirement of a level's upgrade: the widget that shows it, the amount it concerns and its cost.
struct UpgradePackData {
    /// Template of the widget that shows this requirement.
    const engine::Prefab<ResourceUpgradePack>* upgradePack = nullptr;
    /// Amount handed to the widget's Load.
    float upgradeResource = 0;
    /// Cost of the requirement.
    int upgradeCost = 0;

    /// Whether the amount covers the cost.
    bool CanUpgrade() const { return upgradeResource >= static_cast<float>(upgradeCost); }
    void Deserialize(engine::AssetReader& reader);
};

/// The requirements of one level.
struct UpgradePackDatas {
    /// The requirements, in display order.
    std::vector<UpgradePackData> UpgradePacks;
    void Deserialize(engine::AssetReader& reader);
};

/// The upgrade requirements of every level, one row per level.
class UpgradePacksDataHolder : public engine::ScriptableObject {
public:
    /// One row per level.
    std::vector<UpgradePackDatas> updateDatas;

    /// The row of that level; levels past the table reuse its last row (and levels below 0 its
    /// first). Null when the table is empty.
    const UpgradePackDatas* GetUpgradePack(int level) const;

    void Deserialize(engine::AssetReader& reader) override;
};

} // namespace Vantor::MultiResourceUpdateSystem
