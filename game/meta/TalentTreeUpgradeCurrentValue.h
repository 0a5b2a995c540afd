#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TalentTreeUpgrade;
namespace engine {
class Image;
class Text;
} // namespace engine

/// Shows the bonus one talent kind has gathered so far.
class TalentTreeUpgradeCurrentValue : public engine::Component {
public:
    /// Icon of the kind.
    engine::Ref<engine::Image> icon;
    /// The bonus.
    engine::Ref<engine::Text> txtValue;

    /// Stores the kind, shows its icon and its bonus.
    void LoadUpgrades(TalentTreeUpgrade* upgrade);
    /// Shows the kind's current bonus.
    void UpdateValue();

private:
    TalentTreeUpgrade* _upgrade = nullptr;
};
