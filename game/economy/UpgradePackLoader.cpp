/*
 * Builds one widget per requirement of a level's row and then treats the widgets as a group.
 * LoadUI looks the row up in the table, instantiates and fills the widgets and collects them in
 * loadUpgrades; the check, payment and unload methods work on that list. Empty references in it
 * are skipped.
 */
#include "game/economy/UpgradePackLoader.h"

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ResourceUpgradePack.h"
#include "game/economy/UpgradePacksDataHolder.h"

namespace Vantor::MultiResourceUpdateSystem {

namespace {
void RebuildNow(engine::GameObject* go) {
    if (auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}
} // namespace

void UpgradePackLoader::LoadUI(const UpgradePacksDataHolder* upgrade, int level) {
    upgradeDataHolder = upgrade;
    LoadUI(level);
}

void UpgradePackLoader::LoadUI(int level) {
    const UpgradePackDatas* row = upgradeDataHolder ? upgradeDataHolder->GetUpgradePack(level) : nullptr;
    // A level without a row leaves the widgets already shown untouched.
    if (!row) return;
    for (const UpgradePackData& data : row->UpgradePacks) {
        if (!data.upgradePack) continue;
        ResourceUpgradePack* widget = engine::Instantiate(*data.upgradePack, parent.get());
        if (!widget) continue;
        RebuildNow(widget->gameObject());
        // The cost goes in before Load, because a widget such as ResourceCostPack reads it there
        // to write its text and choose its colour.
        widget->SetCost(data.upgradeCost);
        widget->Load(data.upgradeResource);
        loadUpgrades.emplace_back(widget);
    }
    // The parent is laid out last, once all its new widgets are in place and filled.
    if (parent) RebuildNow(parent->gameObject());
}

void UpgradePackLoader::UnloadUI() {
    while (!loadUpgrades.empty()) {
        engine::Ref<ResourceUpgradePack> front = loadUpgrades.front();
        // Taken off the list before its object is destroyed, so the list does not keep an entry
        // for a destroyed widget.
        loadUpgrades.erase(loadUpgrades.begin());
        if (front) engine::Destroy(front->gameObject());
    }
}

bool UpgradePackLoader::CanUpgrade() const {
    for (const auto& widget : loadUpgrades)
        if (widget && !widget->CanUpgrade()) return false;
    return true;
}

// Does not ask CanUpgrade() itself, so callers check first; otherwise the covered requirements
// would be paid even while another is short.
void UpgradePackLoader::Upgrade() {
    for (const auto& widget : loadUpgrades)
        if (widget) widget->Upgrade();
}

void UpgradePackLoader::CompleteResources() {
    for (const auto& widget : loadUpgrades)
        if (widget) widget->ForceUpgrade();
}

} // namespace Vantor::MultiResourceUpdateSystem
