#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

/// A vault producer: fills towards its maximum over wall-clock time since the last claim, can be
/// claimed once a tenth full, and upgrades through a table of levels that raise the maximum.
class VaultResourceManager : public engine::Behaviour {
public:
    /// Stored key of the production start; also the prefix of the level key.
    std::string prefKey;
    /// Filled to the elapsed share of fullDuration.
    engine::Ref<engine::Image> progressBar;
    /// The claim button.
    engine::Ref<engine::Image> imgClaimButton;
    /// The upgrade button.
    engine::Ref<engine::Image> imgUpgradeButton;
    /// Seconds to fill completely.
    float fullDuration = 3600;
    /// Shown while the producer is locked.
    engine::Ref<engine::GameObject> lockedContent;
    /// Claim button when claimable.
    const engine::Sprite* activeClaimButton = nullptr;
    /// Claim button when not claimable.
    const engine::Sprite* inactiveClaimButton = nullptr;
    /// Upgrade button when affordable.
    const engine::Sprite* activeUpgradeButton = nullptr;
    /// Upgrade button when not affordable.
    const engine::Sprite* inactiveUpgradeButton = nullptr;
    /// Time left to full, or "fully complete".
    engine::Ref<engine::Text> txtRemainedTimer;
    /// Produced so far.
    engine::Ref<engine::Text> txtCurrentValue;
    /// The maximum.
    engine::Ref<engine::Text> txtMaxValue;
    /// Unlock condition.
    engine::Ref<engine::Text> txtUnlockLevel;
    /// Price of the next level; hidden at the last level.
    engine::Ref<engine::Text> txtUpgradeCost;
    /// Level named in the unlock condition.
    int unlockedLevel = 0;
    /// Maximum production per level.
    std::vector<int> maxProduceValue;
    /// Price of leaving each level; its length is the number of levels.
    std::vector<int> upgradeCosts;

    /// Whether the producer runs (the base is always unlocked).
    virtual bool IsUnlocked() const { return true; }
    /// Balance that pays for upgrades (the base keeps it in memory).
    virtual float UpgradeCurrency() const { return upgradeCurrency_; }
    virtual void SetUpgradeCurrency(float v) { upgradeCurrency_ = v; }

    /// Elapsed production time in seconds (at most fullDuration); isMax tells whether it is full.
    /// A locked producer, or one with no readable start, starts its clock now and reads 0.
    float CurrentDuration(bool& isMax);
    /// Stores now as the production start.
    void SaveTime();
    /// The claim button: pays and restarts the clock once a tenth full; nothing otherwise.
    void Claim();
    /// The upgrade button: pays the price and moves up a level when affordable and not at the top.
    virtual void Upgrade();
    /// Writes the producer's widgets.
    virtual void UpdateUI();

    /// The timer text for a number of seconds left ("0h 3m 20s remained").
    static std::string FormatRemained(float secondsLeft);
    /// Whether the elapsed time is enough for a claim.
    bool CanCollect();
    /// Current level, from 0 (stored under prefKey + "Level").
    int Level() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Pays what was produced (runs before the clock restarts). The base pays nothing.
    virtual void ClaimComplete() {}
    /// Amount produced so far.
    float CurrentValue();
    /// Maximum production at the current level.
    int MaxProduce() const;
    /// Price of the next level.
    int Cost() const;
    /// Whether the producer is at its last level.
    bool IsMax() const;
    void SetLevel(int v);

private:
    engine::Routine ContentRefresher();
    float upgradeCurrency_ = 0;
    engine::Coroutine _contentRefresherCoroutine;
};
