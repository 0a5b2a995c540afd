#pragma once

#include "engine/core/Component.h"

class DailyReward;
namespace engine {
class Image;
class Text;
} // namespace engine

/// One reward on a day card: its icon and its text.
class DailyRewardUI : public engine::Component {
public:
    /// Shows the icon.
    engine::Ref<engine::Image> icon;
    /// Shows the text ("x100").
    engine::Ref<engine::Text> txtValue;

    /// Shows a reward.
    void LoadReward(DailyReward* reward);
    /// The reward shown.
    DailyReward* LoadedReward() const { return _reward; }

private:
    DailyReward* _reward = nullptr;
};
