#pragma once

#include "engine/core/Component.h"

#include <string>

class AReward;
namespace engine {
class Image;
class Text;
} // namespace engine

/// One reward in a list of rewards: its icon and "x" with the amount.
class ARewardUI : public engine::Component {
public:
    /// Shows the amount.
    engine::Ref<engine::Text> txtReward;
    /// Shows the reward's icon.
    engine::Ref<engine::Image> icon;

    /// Shows a reward with an amount ("x5", "x2.5") and remembers the reward.
    virtual void LoadRewardUI(AReward* reward, float value);
    /// The amount as the widget writes it.
    static std::string FormatAmount(float value);
    /// The reward last loaded.
    AReward* LoadedReward() const { return _reward; }

private:
    AReward* _reward = nullptr;
};
