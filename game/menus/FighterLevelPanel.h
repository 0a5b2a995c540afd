#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ExperienceLeveling;
class LevelProgress_Circle;
namespace engine {
class GameObject;
}
namespace Vantor::MultiResourceUpdateSystem {
class UpgradePackLoader;
class UpgradePacksDataHolder;
} // namespace Vantor::MultiResourceUpdateSystem

/// The fighter's level in the ring: the level and the progress to the next one, followed as the
/// experience comes in. On the menu, at the cap, the prestige offer appears with its price (one row
/// of the price table per prestige made), and paying it starts the levels again with a larger
/// experience multiplier.
class FighterLevelPanel : public engine::Component {
public:
    /// The level, its experience and its cap.
    ExperienceLeveling* feed = nullptr;
    /// The ring that shows the level.
    engine::Ref<LevelProgress_Circle> ring;
    /// The prestige offer (its button and price), shown only at the cap; none during a level.
    engine::Ref<engine::GameObject> prestigeOffer;
    /// Shows and pays the price.
    engine::Ref<Vantor::MultiResourceUpdateSystem::UpgradePackLoader> price;
    /// The price of each prestige, by the number of prestiges made.
    const Vantor::MultiResourceUpdateSystem::UpgradePacksDataHolder* prices = nullptr;

    /// Shows the level, the progress and, at the cap, the offer with its price.
    void Refresh();
    /// At the cap and with the price covered: pays it, prestiges and shows the new level. Returns
    /// whether it did.
    bool OnPrestigeClick();

    void Start() override;

private:
    void OnLevelChanged(int level);
    void OnExperienceChanged(float experience);
};
