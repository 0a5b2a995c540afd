#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"

#include <vector>

class DailyReward;
class DailyRewardUI;
namespace engine {
class Animation;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
} // namespace engine

/// One day card of the daily reward panel.
class DailyRewardHolder : public engine::Component {
public:
    /// States of a card.
    enum State { Normal = 0, Ready = 1, Collected = 2 };

    /// "Day 3".
    engine::Ref<engine::Text> txtHeader;
    /// Card background.
    engine::Ref<engine::Image> background;
    /// Background of a card that is not ready.
    const engine::Sprite* normalBackground = nullptr;
    /// Background of the card to collect.
    const engine::Sprite* readyBackground = nullptr;
    /// Template of one reward.
    const engine::Prefab<DailyRewardUI>* dailyRewardUI = nullptr;
    /// Parent of the reward widgets.
    engine::Ref<engine::Transform> rewardUIHolder;
    /// Clips "DailyRewardShow", "DailyRewardIdle", "DailyRewardHide", "DailyRewardCollect".
    engine::Ref<engine::Animation> anim;
    /// The collected mark.
    engine::Ref<engine::GameObject> collectContent;
    /// Raised when the card is tapped.
    engine::Event<DailyRewardHolder*> ClickedEvent;

    /// Shows day `index` + 1 with its rewards.
    void LoadRewards(int index, const std::vector<DailyReward*>& rewards);
    /// Shows a state (0 normal, 1 ready, 2 collected).
    void LoadState(int state);
    /// The card's button.
    void OnClicked();
    /// Pays every reward of the day, in order.
    void CollectRewards();
    /// Pops the card in (a ready card then idles).
    void Show();
    /// Hides the card at once.
    void Hide();
    /// Plays the hiding clip.
    void HideAnimation();

    /// The state shown.
    int CardState() const { return _cardState; }
    /// The day's rewards.
    const std::vector<DailyReward*>& Rewards() const { return _rewards; }

private:
    std::vector<DailyReward*> _rewards;
    std::vector<engine::Ref<DailyRewardUI>> widgets_;
    int _cardState = 0;
};
