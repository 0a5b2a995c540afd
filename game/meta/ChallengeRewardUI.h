#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Vantor::ChallengeSystem {

struct ChallengeRewardData;

/// One reward of a challenge step: its icon and the amount, abbreviated ("1.5K").
class ChallengeRewardUI : public engine::Component {
public:
    /// Shows the reward's icon.
    engine::Ref<engine::Image> icon;
    /// Shows the amount.
    engine::Ref<engine::Text> txtValue;

    /// Shows a reward.
    void Load(const ChallengeRewardData& data);
};

} // namespace Vantor::ChallengeSystem
