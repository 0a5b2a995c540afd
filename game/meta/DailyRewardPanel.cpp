/*
 * Runs the daily reward cycle from two stored values, the last collection date and the index of
 * the next card. Start restores them, loads the cards and opens the panel if a day has passed. A
 * tap on the card listened to records the date, pays, advances the index and closes the panel.
 * Opening and closing are coroutines sharing one handle, so each new sequence first stops the
 * previous one.
 */
#include "game/meta/DailyRewardPanel.h"

#include "engine/animation/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "game/meta/DailyRewardHolder.h"

#include <cmath>

using engine::PlayerPrefs;

std::optional<engine::DateTime> DailyRewardPanel::LastLoginTime() const {
    const std::string text = PlayerPrefs::GetString(kLastLoginKey, "");
    engine::DateTime date;
    // A missing or unparsable date gives no value, which CanCollectReward treats as collectable.
    if (engine::DateTime::TryParse(text, date)) return date;
    return std::nullopt;
}

void DailyRewardPanel::SetLastLoginTime(const engine::DateTime& date) {
    PlayerPrefs::SetString(kLastLoginKey, date.ToString());
}

bool DailyRewardPanel::CanCollectReward() const {
    const std::optional<engine::DateTime> last = LastLoginTime();
    if (!last) return true;
    // Dates are compared without their time of day: collected on the 4th at 23:00, the reward is
    // available on the 5th from midnight. A stored date in the future gives a negative difference
    // and blocks collection.
    return std::floor((engine::Clock::Today() - last->Date()).TotalDays()) >= 1;
}

void DailyRewardPanel::Start() {
    // The stored card to collect; a week fully collected starts again at day 1.
    const int count = static_cast<int>(dailyRewardHolders.size());
    const int stored = PlayerPrefs::GetInt(kRewardIndexKey, 0);
    // With 7 cards, a stored 7 means the week is done and becomes 0; a negative index is treated
    // the same way.
    _collectedRewardsIndex = stored >= 0 && stored < count ? stored : 0;
    if (!PlayerPrefs::HasKey(kLastLoginKey)) {
        // On the very first start yesterday is stored, so the difference is 1 and day 1 can be
        // collected at once.
        SetLastLoginTime(engine::Clock::Today().AddDays(-1));
    } else if (!LastLoginTime()) {
        engine::Debug::LogWarning("Daily reward: unreadable last collection date '" +
                                  PlayerPrefs::GetString(kLastLoginKey, "") +
                                  "', today's reward is collectable");
    }
    // The index must be settled first, because LoadRewards uses it to choose the ready card, and
    // the states must be set before the opening sequence shows the cards.
    LoadRewards();
    if (CanCollectReward()) ShowPanel();
}

void DailyRewardPanel::OnDestroy() {
    Listen(nullptr);
}

void DailyRewardPanel::Listen(DailyRewardHolder* card) {
    // At most one card is listened to: the old one is released before the new one is taken, and
    // null just releases.
    if (DailyRewardHolder* old = listened_.get())
        old->ClickedEvent.Remove(this, &DailyRewardPanel::OnCardClicked);
    listened_ = engine::Ref<DailyRewardHolder>(card);
    if (card) card->ClickedEvent.Add(this, &DailyRewardPanel::OnCardClicked);
}

void DailyRewardPanel::LoadRewards() {
    const int count = static_cast<int>(dailyRewardHolders.size());
    for (int i = 0; i < count; ++i) {
        DailyRewardHolder* card = dailyRewardHolders[static_cast<size_t>(i)].get();
        if (!card) continue;
        // Cards beyond the configured days get this empty list; being static, it can be bound by
        // reference like the real ones.
        static const std::vector<DailyReward*> kNone;
        card->LoadRewards(i, i < static_cast<int>(rewardsData.size())
                                 ? rewardsData[static_cast<size_t>(i)].dailyRewards
                                 : kNone);
        if (i == _collectedRewardsIndex) {
            // Only the card at the index reacts to taps; the others still play their clip but have
            // no handler here.
            Listen(card);
            card->LoadState(DailyRewardHolder::Ready);
        } else {
            card->LoadState(_collectedRewardsIndex >= count ? DailyRewardHolder::Collected
                                                            : DailyRewardHolder::Normal);
        }
    }
}

void DailyRewardPanel::UpdateRewards() {
    // With the index advanced to 3, cards 0 to 2 show as collected and the rest as normal. None is
    // made ready, as the next card waits for a later start.
    for (size_t i = 0; i < dailyRewardHolders.size(); ++i)
        if (DailyRewardHolder* card = dailyRewardHolders[i].get())
            card->LoadState(static_cast<int>(i) < _collectedRewardsIndex ? DailyRewardHolder::Collected
                                                                         : DailyRewardHolder::Normal);
}

void DailyRewardPanel::OnCardClicked(DailyRewardHolder* card) {
    {
        // The day's date, the payout and the next card reach the file in one commit.
        PlayerPrefs::Scope scope;
        SetLastLoginTime(engine::Clock::Today());
        Listen(nullptr); // a second tap collects nothing
        card->CollectRewards();
        // The index may now equal the number of cards. It is left that way so UpdateRewards marks
        // the whole week collected; Start wraps it to 0.
        _collectedRewardsIndex += 1;
        PlayerPrefs::SetInt(kRewardIndexKey, _collectedRewardsIndex);
    }
    UpdateRewards();
    CollectedEvent.Raise(card);
    // The blocker is lifted before the cards finish appearing, so a tap can arrive during Opening,
    // which must not keep showing cards while Closing hides them.
    StopCoroutine(sequence_);
    sequence_ = gameObject()->activeInHierarchy() ? StartCoroutine(Closing()) : engine::Coroutine();
}

void DailyRewardPanel::ShowPanel() {
    if (anim) anim->Play("LoadPanel");
    if (content) content->SetActive(true);
    if (touchBlock) touchBlock->SetActive(true);
    StopCoroutine(sequence_);
    sequence_ = gameObject()->activeInHierarchy() ? StartCoroutine(Opening()) : engine::Coroutine();
}

void DailyRewardPanel::HidePanel() {
    StopCoroutine(sequence_);
    sequence_ = gameObject()->activeInHierarchy() ? StartCoroutine(Closing()) : engine::Coroutine();
}

engine::Routine DailyRewardPanel::Opening() {
    // Cards are scaled to zero first so that they can pop in one by one after the panel has
    // opened.
    for (const engine::Ref<DailyRewardHolder>& card : dailyRewardHolders)
        if (card) card->Hide();
    co_await engine::WaitForSeconds(1.0f);
    if (anim) {
        anim->Play("PanelOpen");
        // Waits for the clip's own length, so a changed clip needs no new timing here.
        co_await engine::WaitForSeconds(anim->GetClipLength("PanelOpen"));
    }
    // Taps are accepted from here on, while the cards are still appearing 0.1 seconds apart.
    if (touchBlock) touchBlock->SetActive(false);
    for (const engine::Ref<DailyRewardHolder>& card : dailyRewardHolders) {
        if (card) card->Show();
        co_await engine::WaitForSeconds(0.1f);
    }
    // Marks the sequence as finished for IsAnimating.
    sequence_ = {};
}

engine::Routine DailyRewardPanel::Closing() {
    if (touchBlock) touchBlock->SetActive(true);
    // The one-second pause leaves the collected state visible, with input blocked, before the
    // cards hide.
    co_await engine::WaitForSeconds(1.0f);
    if (touchBlock) touchBlock->SetActive(false);
    for (const engine::Ref<DailyRewardHolder>& card : dailyRewardHolders) {
        if (card) card->HideAnimation();
        co_await engine::WaitForSeconds(0.05f);
    }
    if (anim) {
        anim->Play("PanelClose");
        co_await engine::WaitForSeconds(anim->GetClipLength("PanelClose"));
    }
    // Deactivated last, since the card and panel clips have to play out while the content is still
    // visible.
    if (content) content->SetActive(false);
    sequence_ = {};
}
