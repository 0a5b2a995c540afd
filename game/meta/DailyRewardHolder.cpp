/*
 * Drives one day card: LoadRewards builds its reward widgets, LoadState sets its look, and the
 * remaining methods play clips or pay. A tap only plays a clip and raises ClickedEvent; the card
 * does not pay by itself, so the listener has to call CollectRewards.
 */
#include "game/meta/DailyRewardHolder.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/DailyReward.h"
#include "game/meta/DailyRewardUI.h"

#include <string>

void DailyRewardHolder::LoadRewards(int index, const std::vector<DailyReward*>& rewards) {
    // The index is zero-based: index 2 reads "Day 3".
    if (txtHeader) txtHeader->SetText("Day " + std::to_string(index + 1));
    // The list is copied, so payment works even when no widget template is set.
    _rewards = rewards;
    // A card loaded again shows only the new rewards.
    for (const engine::Ref<DailyRewardUI>& widget : widgets_)
        if (widget) engine::Destroy(widget->gameObject());
    widgets_.clear();
    if (!dailyRewardUI) return;
    for (DailyReward* reward : _rewards) {
        DailyRewardUI* widget = rewardUIHolder ? engine::Instantiate(*dailyRewardUI, rewardUIHolder.get())
                                               : engine::Instantiate(*dailyRewardUI, transform());
        if (!widget) continue;
        widget->LoadReward(reward);
        widgets_.emplace_back(widget);
    }
}

void DailyRewardHolder::LoadState(int state) {
    _cardState = state;
    if (collectContent) collectContent->SetActive(state == Collected);
    // Only Ready gets the highlighted background; Collected shares the normal one and differs by
    // its mark.
    if (background) background->sprite = state == Ready ? readyBackground : normalBackground;
}

void DailyRewardHolder::OnClicked() {
    if (anim) {
        anim->Stop();
        anim->Play("DailyRewardCollect");
    }
    ClickedEvent.Raise(this);
}

void DailyRewardHolder::CollectRewards() {
    for (DailyReward* reward : _rewards)
        if (reward) reward->Collcet();
}

void DailyRewardHolder::Show() {
    // Undoes the zero scale set by Hide, which leaves the object active.
    transform()->SetLocalScale({1, 1, 1});
    if (anim) {
        anim->Stop();
        anim->Play("DailyRewardShow");
        // The state is read here, so LoadState has to run before Show for a ready card to idle.
        if (_cardState == Ready) anim->PlayQueued("DailyRewardIdle");
    }
}

void DailyRewardHolder::Hide() {
    transform()->SetLocalScale({0, 0, 0});
}

void DailyRewardHolder::HideAnimation() {
    if (anim) {
        anim->Stop();
        anim->Play("DailyRewardHide");
    }
}
