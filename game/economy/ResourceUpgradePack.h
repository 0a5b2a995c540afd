#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Vantor::MultiResourceUpdateSystem {

/// One requirement of an upgrade, shown as a widget: an icon and a value. The base checks and pays
/// nothing; a derived widget decides what it shows and spends.
class ResourceUpgradePack : public engine::Component {
public:
    /// Icon of the required resource.
    engine::Ref<engine::Image> icon;
    /// Text showing the requirement.
    engine::Ref<engine::Text> txtValue;

    /// What this requirement costs.
    int Cost() const { return _cost; }
    /// Sets what this requirement costs.
    void SetCost(int value) { _cost = value; }

    /// Whether the requirement is met (always, in the base).
    virtual bool CanUpgrade() const { return true; }
    /// Pays the requirement (nothing in the base).
    virtual void Upgrade() {}
    /// Shows the requirement for the given resource amount (nothing in the base).
    virtual void Load(float /*gameResource*/) {}
    /// Completes the requirement without paying (nothing in the base).
    virtual void ForceUpgrade() {}

private:
    int _cost = 0;
};

} // namespace Vantor::MultiResourceUpdateSystem
