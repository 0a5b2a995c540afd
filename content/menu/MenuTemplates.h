#pragma once

// The menu's look: tinted sprites for the states of its widgets, the widgets' clips, and the object
// templates of the chapter card, the reward step, the talent entry and its current-value pill.

#include "engine/core/Prefab.h"

#include <memory>
#include <string>

class ChapterDataUILoader;
class ChapterProgressStepUI;
class TalentTreeUpgradeCurrentValue;
class TalentTreeUpgradeUI;
namespace engine {
class AnimationClip;
class Sprite;
} // namespace engine

namespace content::menu {

/// Makes the menu's tinted sprites and its animated properties (done once; later calls do nothing).
void RegisterMenuLook();
/// A sprite of the menu's look by name ("nav_active", "tt_done", ...); null when unknown.
const engine::Sprite* Look(const std::string& name);
/// A squash-and-settle clip: scale up to `peak` and back over `length` seconds.
std::shared_ptr<engine::AnimationClip> PopClip(const char* name, float peak, float length);

/// Makes the parts of a price findable by the names the price tables use ("CoinPrice",
/// "MeatPrice"): before the data assets load.
void RegisterPriceTemplates();
/// A chapter card of the carousel.
const engine::Prefab<ChapterDataUILoader>& ChapterCardPrefab();
/// A reward step under the chapter card.
const engine::Prefab<ChapterProgressStepUI>& RewardStepPrefab();
/// One entry of the talent chain.
const engine::Prefab<TalentTreeUpgradeUI>& TalentEntryPrefab();
/// The pill that shows a talent kind's bonus so far.
const engine::Prefab<TalentTreeUpgradeCurrentValue>& TalentValuePrefab();

/// Height of a talent entry and the gap to the next, canvas units (their sum is the scroll step).
inline constexpr float kTalentEntryHeight = 400;
inline constexpr float kTalentEntryGap = 60;

} // namespace content::menu
