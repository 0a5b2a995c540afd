/*
 * Shows a talent kind's icon and gathered bonus. LoadUpgrades stores the kind before calling
 * UpdateValue, which can be called again after each purchase.
 */
#include "game/meta/TalentTreeUpgradeCurrentValue.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/TalentTreeUpgrade.h"

void TalentTreeUpgradeCurrentValue::LoadUpgrades(TalentTreeUpgrade* upgrade) {
    _upgrade = upgrade;
    if (auto* i = icon.get(); i && upgrade) i->sprite = upgrade->UpgradeActiveIcon();
    UpdateValue();
}

void TalentTreeUpgradeCurrentValue::UpdateValue() {
    if (auto* t = txtValue.get(); t && _upgrade) t->SetText(_upgrade->CurrentValue());
}
