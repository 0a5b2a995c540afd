#pragma once

#include "engine/core/Component.h"

#include <string>

class AResource;
namespace engine {
class Sprite;
class Transform;
} // namespace engine

/// A claimable bonus shown as a step on the chapter map; claimable until claimed once.
class ChapterReward : public engine::Component {
public:
    /// Stored-settings key of the claim flag.
    std::string prefsKey;

    /// Icon of the reward.
    virtual const engine::Sprite* RewardIcon() const { return rewardIcon_; }
    virtual void SetRewardIcon(const engine::Sprite* s) { rewardIcon_ = s; }
    /// Gives the reward; nothing in the base.
    virtual void ClaimReward(engine::Transform* collectPoint);

    /// Whether the reward may still be claimed (stored 1 = yes, the default).
    bool CanClaim() const;
    void SetCanClaim(bool v);

private:
    const engine::Sprite* rewardIcon_ = nullptr;
};

/// A chapter reward that adds an amount to a resource.
class ResourceChapterReward : public ChapterReward {
public:
    /// Amount added.
    float rewardValue = 0;
    /// Resource that receives it.
    AResource* targetResource = nullptr;

    const engine::Sprite* RewardIcon() const override;
    void ClaimReward(engine::Transform* collectPoint) override;
};
