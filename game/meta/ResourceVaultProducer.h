#pragma once

#include "engine/core/Event.h"
#include "game/meta/VaultResourceManager.h"

#include <vector>

class AResource;
class AResourceAReward;
class ARewardUI;
class ChapterData;

/// A vault producer that pays what it produced (rounded down) through a resource reward, buys its
/// upgrades from a resource's balance and unlocks once the player's current chapter reaches
/// `unlockedLevel`.
class ResourceVaultProducer : public VaultResourceManager {
public:
    /// Pays the claimed amount.
    AResourceAReward* reward = nullptr;
    /// Pays for upgrades (the coins).
    AResource* upgradeResource = nullptr;
    /// Its value is the list position (from 0) of the current chapter.
    AResource* chapterResource = nullptr;
    /// Every chapter, in the order of chapterResource's values.
    std::vector<ChapterData*> chaptersData;
    /// Raised after a claim with the amount paid.
    engine::Event<float> ClaimedEvent;
    /// Shows what a claim would pay now ("x75" with the resource's icon; optional).
    engine::Ref<ARewardUI> claimPreview;

    /// The current chapter's number (its chapterIndex; 1 when nothing is configured).
    int CurrentChapterIndex() const;
    /// The amount a claim would pay now.
    int ClaimableAmount();

    bool IsUnlocked() const override;
    void UpdateUI() override;
    float UpgradeCurrency() const override;
    void SetUpgradeCurrency(float v) override;

protected:
    void ClaimComplete() override;
};
