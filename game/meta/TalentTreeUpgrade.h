#pragma once

#include "game/framework/ScriptableObject_AutoUnload.h"

#include <cstdint>
#include <string>

class TalentTreeStats;
namespace engine {
class Sprite;
}

/// Which stat level a talent purchase raises.
enum class UpgradeType : std::int32_t { Damage = 0, Health = 1, CoinBooster = 2 };

/// One kind of talent-tree entry as the tree shows it: name, icons, the gain of one purchase and the
/// bonus gathered so far. The base only logs when it is bought.
class TalentTreeUpgrade : public ScriptableObject_AutoUnload {
public:
    /// Display name.
    virtual std::string UpgradeName() const { return upgradeName_; }
    /// Icon of an active or bought entry.
    virtual const engine::Sprite* UpgradeActiveIcon() const { return activeIcon_; }
    /// Icon of a locked entry.
    virtual const engine::Sprite* UpgradeInativeIcon() const { return inactiveIcon_; }
    /// Gain of one purchase, as shown.
    virtual std::string UpgradeValue() const { return upgradeValue_; }
    /// Bonus gathered so far, as shown.
    virtual std::string CurrentValue() const { return currentValue_; }
    /// Applies one purchase (the base writes "Getting called" to the log).
    virtual void ActivateUpgrade();

protected:
    std::string upgradeName_;
    const engine::Sprite* activeIcon_ = nullptr;
    const engine::Sprite* inactiveIcon_ = nullptr;
    std::string upgradeValue_;
    std::string currentValue_;
};

/// A talent that raises one of the three stat levels of TalentTreeStats.
class TelentTreeStatsUpgrade : public TalentTreeUpgrade {
public:
    /// Returned by UpgradeActiveIcon.
    const engine::Sprite* upgradeActiveIcon = nullptr;
    /// Returned by UpgradeInativeIcon.
    const engine::Sprite* upgradeInactiveIcon = nullptr;
    /// Returned by UpgradeName.
    std::string upgradeName;
    /// Which stat level a purchase raises.
    UpgradeType upgradeType = UpgradeType::Damage;
    /// The stats it reads and raises.
    TalentTreeStats* stats = nullptr;

    std::string UpgradeName() const override { return upgradeName; }
    const engine::Sprite* UpgradeActiveIcon() const override { return upgradeActiveIcon; }
    const engine::Sprite* UpgradeInativeIcon() const override { return upgradeInactiveIcon; }
    /// Damage and health: the per-level step ("2.5", "5"); coin booster: its percentage ("1%").
    std::string UpgradeValue() const override;
    /// Damage and health: step × level; coin booster: (step × level + 1) × 100 as a percentage.
    std::string CurrentValue() const override;
    /// Logs, then adds 1 to the level of upgradeType.
    void ActivateUpgrade() override;

    void Deserialize(engine::AssetReader& reader) override;
};
