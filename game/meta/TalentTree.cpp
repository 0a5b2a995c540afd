/*
 * Builds the chain of talent entries and moves it on by one entry per purchase. Start creates the
 * entries and current-value widgets, then remembers the resting scroll position. The stored
 * purchase count is the shared state: it decides which entry is active, where the page scrolls and
 * how far the highlight reaches. An entry's UpgradeEvent leads to OnLevelUp, which raises the
 * count and starts UpgradeValues; that routine runs the highlight and the fill together and
 * scrolls afterwards. Opening the page through the bar replays the entries' appearance and scrolls
 * to the active one.
 */
#include "game/meta/TalentTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AAnalytics.h"
#include "game/menus/AMiniBar.h"
#include "game/menus/AMiniBarButton.h"
#include "game/meta/TalentTreeUpgrade.h"
#include "game/meta/TalentTreeUpgradeCurrentValue.h"
#include "game/meta/TalentTreeUpgradeUI.h"

#include <algorithm>

namespace {
constexpr float kScrollDuration = 0.5f;
constexpr float kFillDuration = 0.35f;
} // namespace

int TalentTree::TalentTreeLevel() {
    return engine::PlayerPrefs::GetInt(kTalentTreeLevelKey, 0);
}

void TalentTree::SetTalentTreeLevel(int value) {
    engine::PlayerPrefs::SetInt(kTalentTreeLevelKey, value);
}

// An empty chain does not count as complete. With three kinds the chain has 150 entries, so this
// turns true at a count of 150.
bool TalentTree::IsComplete() const {
    return !_loadedUpgrades.empty() && TalentTreeLevel() >= static_cast<int>(_loadedUpgrades.size());
}

void TalentTree::Start() {
    if (auto* block = touchBlock.get()) block->SetActive(false);
    if (AMiniBar* bar = miniBar.get()) {
        subscribedBar_ = bar;
        bar->buttonIndexChangedEvent.Add(this, &TalentTree::OnButtonIndexChanged);
    }
    LoadUpgrades();
    UpgradeCurrentValue();
    if (auto* content = contentRect.get()) {
        // Entries are placed by the layout; it runs now so that positions can be read at once.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        // LerpAnchorPosition measures its targets from this position, not from wherever the
        // content was last scrolled.
        _startContentPosition = content->anchoredPosition();
    }
}

void TalentTree::OnDestroy() {
    // Uses the bar remembered in Start, so the handler leaves the right bar even if miniBar has
    // been reassigned since.
    if (AMiniBar* bar = subscribedBar_.get())
        bar->buttonIndexChangedEvent.Remove(this, &TalentTree::OnButtonIndexChanged);
    for (const auto& entry : _loadedUpgrades)
        if (entry) entry->UpgradeEvent.Remove(this, &TalentTree::OnLevelUp);
}

void TalentTree::LoadUpgrades() {
    if (!talentTreeUpgrade || talentTreeUpgrades.empty()) return;
    const int kinds = static_cast<int>(talentTreeUpgrades.size());
    const int count = kRepeats * kinds;
    const int bought = TalentTreeLevel();
    _loadedUpgrades.reserve(static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n) {
        TalentTreeUpgradeUI* entry = engine::Instantiate(*talentTreeUpgrade, talentTreeUpgradeParent.get());
        if (!entry) continue;
        // With three kinds, entry 4 wraps round to kind 0 and costs 200. LoadData also empties the
        // fill bar and hides the button, so the state, the fill and ActivateUpgrade have to follow
        // it.
        entry->LoadData(talentTreeUpgrades[static_cast<size_t>((n - 1) % kinds)], PriceOf(n));
        entry->UpdateButtonState(n <= bought ? 2 : 0);
        if (n <= bought) entry->ChangeProgressBar(1);
        entry->UpgradeEvent.Add(this, &TalentTree::OnLevelUp);
        _loadedUpgrades.emplace_back(entry);
    }
    // The count doubles as the index of the next entry to buy: after 3 purchases that is index 3,
    // the fourth entry. A finished chain has no such index and gets no active entry.
    if (bought >= 0 && bought < static_cast<int>(_loadedUpgrades.size())) {
        TalentTreeUpgradeUI* active = _loadedUpgrades[static_cast<size_t>(bought)].get();
        active->ActivateUpgrade(true);
        active->UpdateButtonState(1);
    }
}

void TalentTree::UpgradeCurrentValue() {
    if (!upgradeCurrentValue) return;
    for (TalentTreeUpgrade* kind : talentTreeUpgrades) {
        TalentTreeUpgradeCurrentValue* widget =
            engine::Instantiate(*upgradeCurrentValue, upgradeCurrentValueHolder.get());
        if (!widget) continue;
        widget->LoadUpgrades(kind);
        _loadedUpgradeCurrentValue.emplace_back(widget);
    }
}

TalentTreeUpgradeUI* TalentTree::FocusEntry() const {
    if (_loadedUpgrades.empty()) return nullptr;
    // At a count of 150 in a chain of 150 this yields index 149; a negative stored count yields
    // the first entry.
    const int index = std::clamp(TalentTreeLevel(), 0, static_cast<int>(_loadedUpgrades.size()) - 1);
    return _loadedUpgrades[static_cast<size_t>(index)].get();
}

engine::Vector2 TalentTree::FocusInCompleteArea() const {
    const TalentTreeUpgradeUI* entry = FocusEntry();
    const engine::RectTransform* area = completeArea.get();
    if (!entry || !area) return {0, 0};
    // Converts the entry's world position into the highlight's own space, where callers use it as
    // the highlight's size.
    const engine::Vector3 local = area->transform()->InverseTransformPoint(entry->transform()->position());
    return {local.x, local.y};
}

void TalentTree::OnButtonIndexChanged(int currentIndex, int) {
    const AMiniBarButton* button = panelButton.get();
    // The event reports whichever button was selected, so changes to other pages are ignored here.
    if (!button || currentIndex != button->ButtonIndex()) return;
    for (const auto& entry : _loadedUpgrades)
        if (entry) entry->Appear();
    // Two scrolls running at once would both write the content's position each frame, so the
    // earlier one is stopped first.
    StopCoroutine(scroll_);
    scroll_ = StartCoroutine(LerpAnchorPosition());
    if (auto* area = completeArea.get()) area->SetSizeDelta({area->sizeDelta().x, FocusInCompleteArea().y});
}

engine::Routine TalentTree::LerpAnchorPosition() {
    engine::RectTransform* content = contentRect.get();
    if (!content) co_return;
    const engine::Vector2 start = content->anchoredPosition();
    // A finished chain scrolls no further than its last entry.
    const int level = std::min(TalentTreeLevel(), std::max(0, static_cast<int>(_loadedUpgrades.size()) - 1));
    // The 250 offset leaves the active entry short of a full step, and the outer minimum keeps
    // level 0 at rest. From a start of 0 with a distance of 460, levels 0, 1 and 2 give 0, -210
    // and -670.
    const float y = std::min(_startContentPosition.y - (upgradeDistance * static_cast<float>(level) - 250.0f),
                             _startContentPosition.y);
    const engine::Vector2 target{_startContentPosition.x, y};
    float timer = 0;
    while (timer < kScrollDuration) {
        co_await engine::WaitForEndOfFrame();
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, kScrollDuration);
        const float c = engine::Mathf::Clamp01(scrollCurve.Evaluate(timer / kScrollDuration));
        // The content is fetched again after each wait, since it may have gone away in between.
        // The clamped timer makes the last step evaluate the curve at exactly 1.
        if (auto* rect = contentRect.get()) rect->SetAnchoredPosition(start + (target - start) * c);
    }
}

engine::Routine TalentTree::LerpCompleteBackground() {
    engine::RectTransform* area = completeArea.get();
    if (!area) co_return;
    const engine::Vector2 start = area->sizeDelta();
    // Read once, after OnLevelUp has raised the count, so the highlight heads for the next entry
    // and not the one just bought.
    const engine::Vector2 target = FocusInCompleteArea();
    float timer = 0;
    while (timer < kScrollDuration) {
        co_await engine::WaitForEndOfFrame();
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, kScrollDuration);
        const float c = engine::Mathf::Clamp01(scrollCurve.Evaluate(timer / kScrollDuration));
        if (auto* rect = completeArea.get()) rect->SetSizeDelta(start + (target - start) * c);
    }
}

void TalentTree::OnLevelUp() {
    const int before = TalentTreeLevel();
    // Reports the count before the purchase, so the first entry bought is logged as
    // "TalentTree:0_complete".
    if (AAnalytics* analytics = AAnalytics::Instance())
        analytics->DesignEvent("TalentTree:" + std::to_string(before) + "_complete");
    // Stored before the animation starts, because both lerp routines take their targets from the
    // stored count.
    SetTalentTreeLevel(before + 1);
    const int level = before + 1;
    // Returns null outside the chain. Buying the last entry therefore passes no next entry, which
    // UpgradeValues accepts.
    const auto at = [this](int index) -> TalentTreeUpgradeUI* {
        if (index < 0 || index >= static_cast<int>(_loadedUpgrades.size())) return nullptr;
        return _loadedUpgrades[static_cast<size_t>(index)].get();
    };
    StopCoroutine(upgrade_);
    upgrade_ = StartCoroutine(UpgradeValues(at(level - 1), at(level)));
    for (const auto& widget : _loadedUpgradeCurrentValue)
        if (widget) widget->UpdateValue();
}

engine::Routine TalentTree::UpgradeValues(TalentTreeUpgradeUI* old, TalentTreeUpgradeUI* current) {
    upgrading_ = true;
    // The raw pointers are used only before the first wait; after it the entries are reached
    // through these references and checked again.
    engine::Ref<TalentTreeUpgradeUI> oldRef(old);
    engine::Ref<TalentTreeUpgradeUI> currentRef(current);
    if (auto* block = touchBlock.get()) block->SetActive(true);
    if (old) {
        old->ActivateUpgrade(false);
        old->UpdateButtonState(2);
    }
    // The fixed waits, the fill and the scroll add up to about 2 seconds (0.75 + 0.35 + 0.15 +
    // 0.25 + 0.5), during which the touch blocker stays up.
    co_await engine::WaitForSeconds(0.75f);

    StopCoroutine(highlight_);
    highlight_ = StartCoroutine(LerpCompleteBackground());
    float timer = 0;
    for (;;) {
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, kFillDuration);
        if (auto* entry = oldRef.get())
            entry->ChangeProgressBar(progressCurve.Evaluate(timer / kFillDuration));
        // Tested after the bar is updated, so the pass at the full 0.35 seconds is still drawn
        // before the loop ends.
        if (timer >= kFillDuration) break;
        co_await engine::WaitForEndOfFrame();
    }
    co_await engine::WaitForSeconds(0.15f);

    if (auto* next = currentRef.get()) {
        next->ActivateUpgrade(true);
        next->UpdateButtonState(1);
    }
    co_await engine::WaitForSeconds(0.25f);

    StopCoroutine(scroll_);
    scroll_ = StartCoroutine(LerpAnchorPosition());
    // Waits for the scroll to end, so the blocker is not lifted while the chain is still moving.
    co_await scroll_;
    if (auto* block = touchBlock.get()) block->SetActive(false);
    upgrading_ = false;
}
