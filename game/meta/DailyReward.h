#pragma once

#include "game/framework/ScriptableObject_AutoUnload.h"

#include <string>
#include <vector>

class AResource;
namespace engine {
class Sprite;
}

/// One reward of a day card. The base pays nothing.
class DailyReward : public ScriptableObject_AutoUnload {
public:
    /// Configured icon.
    const engine::Sprite* rewardIcon = nullptr;
    /// Configured text under the icon.
    std::string rewardValue;

    /// Icon shown on the card.
    virtual const engine::Sprite* RewardIcon() const { return rewardIcon; }
    /// Text shown under the icon.
    virtual std::string RewardValue() const { return rewardValue; }
    /// Pays the reward.
    virtual void Collcet() {}

    void Deserialize(engine::AssetReader& reader) override;
};

/// A day's reward paid into a resource.
class AResourceDailyReward : public DailyReward {
public:
    /// The resource paid into.
    AResource* resource = nullptr;
    /// Amount paid.
    float value = 0;

    /// The resource's icon.
    const engine::Sprite* RewardIcon() const override;
    /// "x100", "x2.5".
    std::string RewardValue() const override;
    /// Adds the amount to the resource.
    void Collcet() override;

    void Deserialize(engine::AssetReader& reader) override;
};

/// The rewards of one day.
struct DayRewards {
    /// The day's rewards, in order.
    std::vector<DailyReward*> dailyRewards;

    void Deserialize(engine::AssetReader& reader);
};

/// The week of daily rewards, day 1 first (the data the panel is configured with).
class DailyRewardCalendar : public ScriptableObject_AutoUnload {
public:
    /// One entry per day card.
    std::vector<DayRewards> days;

    void Deserialize(engine::AssetReader& reader) override;
};
