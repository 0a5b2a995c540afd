/*
 * Supplies the texts the talent tree shows for a kind and applies its purchases to the stat
 * levels. For stat talents, upgradeType selects the level in all three operations: UpgradeValue
 * shows one step, CurrentValue shows the total and ActivateUpgrade raises the level. The texts are
 * built from the stats on each call, so CurrentValue has to be asked for again after a purchase.
 */
#include "game/meta/TalentTreeUpgrade.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/ui/Sprite.h"
#include "game/extensions/NumberFormat.h"
#include "game/meta/TalentTreeStats.h"

void TalentTreeUpgrade::ActivateUpgrade() {
    engine::Debug::Log("Getting called");
}

std::string TelentTreeStatsUpgrade::UpgradeValue() const {
    if (!stats) return {};
    switch (upgradeType) {
    case UpgradeType::Damage:
        return FormatGeneral(stats->damagePerLevel);
    case UpgradeType::Health:
        return FormatGeneral(stats->healthPerLevel);
    case UpgradeType::CoinBooster:
        // The step is a fraction, so 0.01 is shown as "1%".
        return FormatGeneral(stats->coinBoosterPerLevel * 100.0f) + "%";
    }
    // Reached when upgradeType holds none of the three named values; the text is then empty.
    return {};
}

std::string TelentTreeStatsUpgrade::CurrentValue() const {
    if (!stats) return {};
    switch (upgradeType) {
    case UpgradeType::Damage:
        return FormatGeneral(stats->damagePerLevel * static_cast<float>(stats->DamageLevel()));
    case UpgradeType::Health:
        return FormatGeneral(stats->healthPerLevel * static_cast<float>(stats->HealthLevel()));
    case UpgradeType::CoinBooster: {
        // Shows the whole payout factor, not just the gain: level 0 reads 100% and level 5 at 0.01
        // per level reads 105%. The formula matches TalentTreeStats::CoinBooster, so the two must
        // change together.
        const float boost = stats->coinBoosterPerLevel * static_cast<float>(stats->CoinBoosterLevel()) + 1.0f;
        return FormatGeneral(boost * 100.0f) + "%";
    }
    }
    return {};
}

void TelentTreeStatsUpgrade::ActivateUpgrade() {
    TalentTreeUpgrade::ActivateUpgrade();
    if (!stats) return;
    switch (upgradeType) {
    case UpgradeType::Damage:
        // The getter floors at 0, so a stored level of -3 becomes 1 after one purchase.
        stats->SetDamageLevel(stats->DamageLevel() + 1);
        break;
    case UpgradeType::Health:
        stats->SetHealthLevel(stats->HealthLevel() + 1);
        break;
    case UpgradeType::CoinBooster:
        stats->SetCoinBoosterLevel(stats->CoinBoosterLevel() + 1);
        break;
    }
}

void TelentTreeStatsUpgrade::Deserialize(engine::AssetReader& reader) {
    TalentTreeUpgrade::Deserialize(reader);
    reader.RequiredField("upgradeName", upgradeName);
    reader.FieldNamed("upgradeActiveIcon", upgradeActiveIcon);
    reader.FieldNamed("upgradeInactiveIcon", upgradeInactiveIcon);
    reader.RequiredField("stats", stats);
    std::string type;
    reader.RequiredField("upgradeType", type);
    // The asset names the type as text, matched exactly including case. An unknown name is
    // reported unless the reader has already failed, and upgradeType then keeps its earlier value.
    if (type == "Damage")
        upgradeType = UpgradeType::Damage;
    else if (type == "Health")
        upgradeType = UpgradeType::Health;
    else if (type == "CoinBooster")
        upgradeType = UpgradeType::CoinBooster;
    else if (!reader.Failed())
        reader.ReportError("upgradeType",
                           "must be \"Damage\", \"Health\" or \"CoinBooster\", got \"" + type + "\"");
}

REGISTER_ASSET(TelentTreeStatsUpgrade)
