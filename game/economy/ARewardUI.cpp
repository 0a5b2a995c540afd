/*
 * Fills a reward widget with its amount and icon.
 */
#include "game/economy/ARewardUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/AReward.h"
#include "game/economy/FloatText.h"

std::string ARewardUI::FormatAmount(float value) {
    return "x" + FloatText(value);
}

void ARewardUI::LoadRewardUI(AReward* reward, float value) {
    _reward = reward;
    if (txtReward) txtReward->SetText(FormatAmount(value));
    // A null reward clears the icon, though the amount is still written.
    if (icon) icon->sprite = reward ? reward->RewardIcon() : nullptr;
}
