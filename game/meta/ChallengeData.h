#pragma once

#include "engine/core/Event.h"
#include "engine/core/ScriptableObject.h"

#include <string>
#include <vector>

namespace engine {
class AssetReader;
class Sprite;
} // namespace engine

namespace Vantor::ChallengeSystem {

class ChallengeReward;

/// One reward of a step: what is paid and how much.
struct ChallengeRewardData {
    /// The reward paid.
    ChallengeReward* challengeReward = nullptr;
    /// Amount paid.
    int amount = 0;

    /// The reward's icon.
    const engine::Sprite* Icon() const;
    /// Pays the amount.
    void Claim();

    void Deserialize(engine::AssetReader& reader);
};

/// One step of a challenge's ladder: a target, a description and the rewards it pays.
struct ChallengeRewardPack {
    /// Raised when IsActive is written.
    engine::Event<bool> activeChangeEvent;
    /// Raised when IsClaimed is written.
    engine::Event<bool> claimedChangeEvent;
    /// Description of the step.
    std::string challengeInfo;
    /// Target amount.
    int maxAmount = 0;
    /// The step's rewards.
    std::vector<ChallengeRewardData> rewards;

    /// Whether this is the challenge's current step.
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool v);
    /// Whether the step was claimed.
    bool IsClaimed() const { return _isClaimed; }
    void SetIsClaimed(bool v);
    /// Pays every reward of the step, in order.
    void Claim();

    void Deserialize(engine::AssetReader& reader);

private:
    bool _isActive = false;
    bool _isClaimed = false;
};

/// A stored counter with a ladder of steps: reaching a step's target lets the player claim it, which
/// pays the step, carries the surplus over and moves on to the next step.
class ChallengeData : public engine::ScriptableObject {
public:
    /// Raised after a step is claimed.
    engine::Event<ChallengeData*> ChallengeCompleteEvent;
    /// Raised after CurrentAmount is written, with the new amount.
    engine::Event<int> ChallengeAmountEvent;
    /// Prefix of the stored keys.
    std::string prefKey;
    /// The ladder, first step first.
    std::vector<ChallengeRewardPack> steps;

    /// Index of the current step (the number of steps once complete); stored under key + "Level".
    int Level() const;
    void SetLevel(int v);
    /// Progress towards the current step; stored under key + "Amount".
    virtual int CurrentAmount() const;
    virtual void SetCurrentAmount(int v);
    /// Adds to the progress (what the game calls when the counted thing happens).
    void AddAmount(int amount);

    /// The current step (the last one once complete); null without steps.
    ChallengeRewardPack* Reward();
    /// The current step's description.
    std::string Info() const;
    /// The current step's target.
    int MaxAmount() const;
    /// CurrentAmount ÷ MaxAmount.
    float Progress() const;
    /// Whether the amount reached the current target.
    bool CanClaim() const;
    /// Whether every step was claimed.
    virtual bool IsMaxed() const;
    bool IsCompleted() const;

    /// Pays the current step, carries the surplus over, moves to the next step and tells listeners.
    /// Callers check CanClaim and IsMaxed first.
    void Claim();
    /// Back to the first step with no progress.
    void ResetChallenge();
    /// Marks the current step active and the earlier ones claimed.
    void UpdateActiveStep();

    void Deserialize(engine::AssetReader& reader) override;

private:
    const ChallengeRewardPack* Step() const;
};

} // namespace Vantor::ChallengeSystem
