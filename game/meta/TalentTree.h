#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Types.h"

#include <string>
#include <vector>

class AMiniBar;
class AMiniBarButton;
class TalentTreeUpgrade;
class TalentTreeUpgradeCurrentValue;
class TalentTreeUpgradeUI;
namespace engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

/// The talent-tree page: builds the chain of entries (the kinds repeated 50 times, entry n priced
/// 50 × n), scrolls it to the next entry to buy and animates every purchase.
class TalentTree : public engine::Behaviour {
public:
    /// Vertical distance per bought entry when scrolling the chain.
    float upgradeDistance = 460;
    /// Highlight that grows from the start of the chain to the active entry.
    engine::Ref<engine::RectTransform> completeArea;
    /// Scrolled content that holds the chain.
    engine::Ref<engine::RectTransform> contentRect;
    /// Full-screen blocker shown while a purchase animates.
    engine::Ref<engine::GameObject> touchBlock;
    /// The kinds, in the order in which they repeat.
    std::vector<TalentTreeUpgrade*> talentTreeUpgrades;
    /// Template of an entry.
    const engine::Prefab<TalentTreeUpgradeUI>* talentTreeUpgrade = nullptr;
    /// Parent of the entries.
    engine::Ref<engine::Transform> talentTreeUpgradeParent;
    /// Template of a current-value widget.
    const engine::Prefab<TalentTreeUpgradeCurrentValue>* upgradeCurrentValue = nullptr;
    /// Parent of the current-value widgets.
    engine::Ref<engine::Transform> upgradeCurrentValueHolder;
    /// Easing of the scroll and the highlight.
    engine::AnimationCurve scrollCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    /// Easing of an entry's fill bar.
    engine::AnimationCurve progressCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    /// The menu's navigation bar.
    engine::Ref<AMiniBar> miniBar;
    /// This page's button in the bar.
    engine::Ref<AMiniBarButton> panelButton;

    /// Stored-settings key of the number of entries bought.
    static constexpr const char* kTalentTreeLevelKey = "talentTreeLevel";
    /// How many times the list of kinds repeats in the chain.
    static constexpr int kRepeats = 50;

    /// Price of entry n, counted from 1.
    static int PriceOf(int n) { return 50 * n; }
    /// Entries bought (stored under "talentTreeLevel").
    static int TalentTreeLevel();
    /// Creates one current-value widget per kind.
    void UpgradeCurrentValue();
    /// The created entries, in chain order.
    const std::vector<engine::Ref<TalentTreeUpgradeUI>>& LoadedUpgrades() const { return _loadedUpgrades; }
    /// The created current-value widgets.
    const std::vector<engine::Ref<TalentTreeUpgradeCurrentValue>>& LoadedCurrentValues() const {
        return _loadedUpgradeCurrentValue;
    }
    /// Whether every entry is bought.
    bool IsComplete() const;
    /// Whether a purchase is being animated.
    bool IsUpgrading() const { return upgrading_; }

    void Start() override;
    void OnDestroy() override;

private:
    void LoadUpgrades();
    void OnButtonIndexChanged(int currentIndex, int lastIndex);
    void OnLevelUp();
    /// The entry the page centres on: the active one, or the last one of a finished chain.
    TalentTreeUpgradeUI* FocusEntry() const;
    engine::Vector2 FocusInCompleteArea() const;
    engine::Routine LerpAnchorPosition();
    engine::Routine LerpCompleteBackground();
    engine::Routine UpgradeValues(TalentTreeUpgradeUI* old, TalentTreeUpgradeUI* current);
    static void SetTalentTreeLevel(int value);

    engine::Vector2 _startContentPosition{0, 0};
    std::vector<engine::Ref<TalentTreeUpgradeCurrentValue>> _loadedUpgradeCurrentValue;
    std::vector<engine::Ref<TalentTreeUpgradeUI>> _loadedUpgrades;
    engine::Coroutine scroll_;
    engine::Coroutine highlight_;
    engine::Coroutine upgrade_;
    bool upgrading_ = false;
    engine::Ref<AMiniBar> subscribedBar_;
};
