/*
 * Converts a vault's accumulated value into whole units paid through a reward, and ties its
 * unlocking and upgrade balance to outside resources. The preview in UpdateUI and the payout in
 * ClaimComplete both go through ClaimableAmount, so they round alike.
 */
#include "game/meta/ResourceVaultProducer.h"

#include "game/economy/AResource.h"
#include "game/economy/AReward.h"
#include "game/economy/ARewardUI.h"
#include "game/level/ChapterData.h"

#include <algorithm>
#include <cmath>

int ResourceVaultProducer::CurrentChapterIndex() const {
    const float position = chapterResource ? chapterResource->Value() : 0.0f;
    // Without a chapter list the number is derived from the position alone: 2.7 gives 3.
    if (chaptersData.empty()) return static_cast<int>(std::trunc(position)) + 1;
    const int last = static_cast<int>(chaptersData.size()) - 1;
    // NaN is caught first because clamping would let it through to the integer cast. With five
    // chapters, a value of 7.9 truncates to 7 and clamps to 4, the last one.
    const int i = std::isnan(position)
                      ? 0
                      : static_cast<int>(std::clamp(std::trunc(position), 0.0f, static_cast<float>(last)));
    const ChapterData* chapter = chaptersData[static_cast<size_t>(i)];
    return chapter ? chapter->chapterIndex : i + 1;
}

bool ResourceVaultProducer::IsUnlocked() const {
    return CurrentChapterIndex() >= unlockedLevel;
}

float ResourceVaultProducer::UpgradeCurrency() const {
    return upgradeResource ? upgradeResource->Value() : VaultResourceManager::UpgradeCurrency();
}

void ResourceVaultProducer::SetUpgradeCurrency(float v) {
    if (upgradeResource)
        upgradeResource->SetValue(v);
    else
        VaultResourceManager::SetUpgradeCurrency(v);
}

int ResourceVaultProducer::ClaimableAmount() {
    // Never a negative payout, even with the clock set back.
    return std::max(0, static_cast<int>(std::floor(CurrentValue())));
}

void ResourceVaultProducer::ClaimComplete() {
    const int amount = ClaimableAmount();
    if (amount > 0 && reward) reward->ClaimReward(static_cast<float>(amount));
    // Raised for an amount of 0 too, so listeners cannot take the event as proof of a payout.
    ClaimedEvent.Raise(static_cast<float>(amount));
}

void ResourceVaultProducer::UpdateUI() {
    VaultResourceManager::UpdateUI();
    if (ARewardUI* preview = claimPreview.get())
        preview->LoadRewardUI(reward, static_cast<float>(ClaimableAmount()));
}
