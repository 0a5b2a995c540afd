/*
 * Puts a daily reward's icon and text into whichever widgets are set; a null reward is stored but
 * leaves the widgets unchanged.
 */
#include "game/meta/DailyRewardUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/DailyReward.h"

void DailyRewardUI::LoadReward(DailyReward* reward) {
    _reward = reward;
    if (!reward) return;
    if (icon) icon->sprite = reward->RewardIcon();
    if (txtValue) txtValue->SetText(reward->RewardValue());
}
