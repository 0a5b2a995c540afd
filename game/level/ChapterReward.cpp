/*
 * Keeps a reward's claim flag in PlayerPrefs and pays resource rewards. Paying and the flag are
 * independent: ClaimReward neither checks nor clears it, so callers pair it with CanClaim and
 * SetCanClaim.
 */
#include "game/level/ChapterReward.h"

#include "engine/core/PlayerPrefs.h"
#include "game/economy/AResource.h"

void ChapterReward::ClaimReward(engine::Transform*) {}

bool ChapterReward::CanClaim() const {
    return engine::PlayerPrefs::GetInt(prefsKey, 1) == 1;
}

void ChapterReward::SetCanClaim(bool v) {
    engine::PlayerPrefs::SetInt(prefsKey, v ? 1 : 0);
}

// Shows the resource's own sprite; an icon set through SetRewardIcon is not used here.
const engine::Sprite* ResourceChapterReward::RewardIcon() const {
    return targetResource ? targetResource->resourceSprite : nullptr;
}

void ResourceChapterReward::ClaimReward(engine::Transform*) {
    if (targetResource) targetResource->SetValue(targetResource->Value() + rewardValue);
}
