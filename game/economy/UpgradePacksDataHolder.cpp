/*
 * Reads a table of upgrade requirements from an asset, nested as levels and their single
 * requirements, and finds the row for a level.
 */
#include "game/economy/UpgradePacksDataHolder.h"

#include "engine/core/AssetDatabase.h"
#include "game/economy/ResourceUpgradePack.h"

#include <algorithm>

namespace Vantor::MultiResourceUpdateSystem {

void UpgradePackData::Deserialize(engine::AssetReader& reader) {
    reader.FieldNamed("upgradePack", upgradePack);
    reader.Field("upgradeResource", upgradeResource);
    reader.Field("upgradeCost", upgradeCost);
}

void UpgradePackDatas::Deserialize(engine::AssetReader& reader) {
    reader.Field("UpgradePacks", UpgradePacks);
}

const UpgradePackDatas* UpgradePacksDataHolder::GetUpgradePack(int level) const {
    if (updateDatas.empty()) return nullptr;
    // With 3 rows, last is 2, so level 7 gives row 2 and level -1 gives row 0. The empty check
    // must come first, because last would be -1 and clamp needs a low bound no higher than its
    // high one.
    const int last = static_cast<int>(updateDatas.size()) - 1;
    return &updateDatas[static_cast<size_t>(std::clamp(level, 0, last))];
}

void UpgradePacksDataHolder::Deserialize(engine::AssetReader& reader) {
    engine::ScriptableObject::Deserialize(reader);
    reader.Field("updateDatas", updateDatas);
}

} // namespace Vantor::MultiResourceUpdateSystem

REGISTER_ASSET(Vantor::MultiResourceUpdateSystem::UpgradePacksDataHolder)
