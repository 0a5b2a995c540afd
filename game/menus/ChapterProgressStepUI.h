#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ChapterReward;
namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

/// One reward step of a chapter: the reward's icon and step number in one of three looks (0 reached,
/// 1 current, 2 locked); a tap on a reached step claims its reward once.
class ChapterProgressStepUI : public engine::Component {
public:
    /// Look of the step.
    engine::Ref<engine::Image> background;
    /// Icon of the reward.
    engine::Ref<engine::Image> rewardIcon;
    /// Look of a reached step.
    const engine::Sprite* completedBackground = nullptr;
    /// Look of the current step.
    const engine::Sprite* currentBackground = nullptr;
    /// Look of a locked step.
    const engine::Sprite* lockedBackground = nullptr;
    /// Tap-to-claim hint, shown while the reward can be claimed.
    engine::Ref<engine::GameObject> tapToClaimContent;
    /// Step number.
    engine::Ref<engine::Text> txtStepIndex;

    /// The reward of this step.
    ChapterReward* RewardData() const { return _rewardData.get(); }
    /// 0 reached, 1 current, 2 locked.
    int StateReward() const { return _stateReward; }
    /// The reward can be claimed and the step is reached.
    bool CanClaimReward() const;

    /// Shows a reward at a step number in a state.
    void Load(ChapterReward* rewardData, int index, int state);
    /// The step's button (also pressed by the menu's Play): claims the reward when it can.
    void OnClick();

private:
    engine::Ref<ChapterReward> _rewardData;
    int _stateReward = 2;
};
