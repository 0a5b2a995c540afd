#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"

#include <optional>
#include <vector>

#include "game/meta/DailyReward.h"

class DailyRewardHolder;
namespace engine {
class Animation;
class GameObject;
} // namespace engine

/// The daily reward panel: opens by itself when the menu starts on a later calendar day than the
/// last collection, highlights the card of the day, and a tap on it pays, marks it collected and
/// closes the panel. The card to collect is stored, so the days follow one another across starts,
/// and after the last card the week starts again at day 1.
class DailyRewardPanel : public engine::Behaviour {
public:
    /// Stored key of the date of the last collection.
    static constexpr const char* kLastLoginKey = "LastLoginTime";
    /// Stored key of the card to collect next.
    static constexpr const char* kRewardIndexKey = "DailyRewardIndex";

    /// The panel.
    engine::Ref<engine::GameObject> content;
    /// The day cards, day 1 first.
    std::vector<engine::Ref<DailyRewardHolder>> dailyRewardHolders;
    /// The rewards per day, parallel to the cards.
    std::vector<DayRewards> rewardsData;
    /// Full-screen blocker shown while the panel animates.
    engine::Ref<engine::GameObject> touchBlock;
    /// Clips "LoadPanel", "PanelOpen", "PanelClose".
    engine::Ref<engine::Animation> anim;
    /// Raised after a day was collected, with its card.
    engine::Event<DailyRewardHolder*> CollectedEvent;

    /// Loads every card with its day and state.
    void LoadRewards();
    /// Gives the cards their states after a collection.
    void UpdateRewards();
    /// Opens the panel.
    void ShowPanel();
    /// Closes the panel.
    void HidePanel();

    /// Whether at least one calendar day passed since the last collection (an unreadable date
    /// counts as long ago).
    bool CanCollectReward() const;
    /// Index of the card to collect next.
    int CollectedRewardsIndex() const { return _collectedRewardsIndex; }
    /// Whether an opening or closing sequence is running.
    bool IsAnimating() const { return static_cast<bool>(sequence_); }

    void Start() override;
    void OnDestroy() override;

private:
    std::optional<engine::DateTime> LastLoginTime() const;
    void SetLastLoginTime(const engine::DateTime& date);
    void OnCardClicked(DailyRewardHolder* card);
    void Listen(DailyRewardHolder* card);
    engine::Routine Opening();
    engine::Routine Closing();

    int _collectedRewardsIndex = 0;
    engine::Ref<DailyRewardHolder> listened_;
    engine::Coroutine sequence_;
};
