#pragma once

#include "engine/core/Color.h"
#include "game/economy/ResourceUpgradePack.h"

class AResource;

namespace Vantor::MultiResourceUpdateSystem {

/// A requirement paid in one resource: shows the resource's icon and the cost, the cost in
/// `shortColor` while the player holds less, and follows the resource's changes.
class ResourceCostPack : public ResourceUpgradePack {
public:
    /// The resource that pays.
    AResource* resource = nullptr;
    /// Colour of the cost while it is covered.
    engine::Color coveredColor{1, 1, 1, 1};
    /// Colour of the cost while the player holds less.
    engine::Color shortColor{1, 0.45f, 0.4f, 1};

    /// Whether the resource covers the cost.
    bool CanUpgrade() const override;
    /// Takes the cost from the resource (nothing when it does not cover it).
    void Upgrade() override;
    /// Shows the resource's icon and the cost (the amount handed in is not read).
    void Load(float gameResource) override;

    void Start() override;

private:
    void Show(float value);
};

} // namespace Vantor::MultiResourceUpdateSystem
