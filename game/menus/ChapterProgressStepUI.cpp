/*
 * Shows one reward step and pays it out on a tap. Load stores the reward and the state, and
 * CanClaimReward combines the two to decide both the hint and whether OnClick pays.
 */
#include "game/menus/ChapterProgressStepUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/ChapterReward.h"

bool ChapterProgressStepUI::CanClaimReward() const {
    const ChapterReward* reward = _rewardData.get();
    return reward && reward->CanClaim() && _stateReward == 0;
}

void ChapterProgressStepUI::Load(ChapterReward* rewardData, int index, int state) {
    _stateReward = state;
    _rewardData = rewardData;
    if (auto* i = rewardIcon.get()) i->sprite = rewardData ? rewardData->RewardIcon() : nullptr;
    if (auto* t = txtStepIndex.get()) t->SetText(std::to_string(index));
    if (auto* bg = background.get()) {
        // A state other than 0, 1 or 2 leaves the background as it was.
        if (state == 0) bg->sprite = completedBackground;
        if (state == 1) bg->sprite = currentBackground;
        if (state == 2) bg->sprite = lockedBackground;
    }
    if (auto* hint = tapToClaimContent.get()) hint->SetActive(CanClaimReward());
}

void ChapterProgressStepUI::OnClick() {
    // Hidden before the check, so a tap removes the hint even when nothing can be claimed.
    if (auto* hint = tapToClaimContent.get()) hint->SetActive(false);
    if (!CanClaimReward()) return;
    ChapterReward* reward = _rewardData.get();
    reward->ClaimReward(transform());
    // Withdrawn only after the payout; CanClaimReward asks for it on the next tap.
    reward->SetCanClaim(false);
}
