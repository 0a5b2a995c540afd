#pragma once

#include "game/framework/ScriptableObject_AutoUnload.h"

#include <string>
#include <vector>

class AResource;
namespace engine {
class Sprite;
}

/// A reward that knows how to grant itself: the caller passes the amount both when it shows the
/// reward and when it grants it. The base grants nothing.
class AReward : public ScriptableObject_AutoUnload {
public:
    /// Icon shown for the reward.
    virtual const engine::Sprite* RewardIcon() const { return rewardIcon; }
    /// Display name.
    virtual std::string RewardName() const { return rewardName; }
    /// Grants `value` units of the reward.
    virtual void ClaimReward(float value);

    /// Configured icon.
    const engine::Sprite* rewardIcon = nullptr;
    /// Configured name.
    std::string rewardName;

    void Deserialize(engine::AssetReader& reader) override;
};

/// A reward paid into a resource; shown with the resource's icon.
class AResourceAReward : public AReward {
public:
    /// The resource this reward pays into.
    AResource* resource = nullptr;

    /// The resource's icon, whatever icon the reward itself carries.
    const engine::Sprite* RewardIcon() const override;
    /// Adds `value` to the resource (one stored write, one change event; no check of the sign).
    void ClaimReward(float value) override;

    void Deserialize(engine::AssetReader& reader) override;
};

/// A configured list of rewards.
class ARewardHolder : public ScriptableObject_AutoUnload {
public:
    /// The rewards, in order.
    std::vector<AReward*> Rewards;

    void Deserialize(engine::AssetReader& reader) override;
};
