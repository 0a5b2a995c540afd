#pragma once

// The menu's coming-back-every-day screens: the vault page, the challenges page, the daily reward
// panel and the flying coins and meat that carry every payout to its counter.

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine
class FlyingResourceManager;
class VaultManager;
class DailyRewardPanel;
namespace Vantor::ChallengeSystem {
class ChallengeDataUIManager;
}

namespace content {

/// Chapter from which the vault opens (its first producer's unlock level and the vault button's).
inline constexpr int kVaultUnlockChapter = 2;

/// The flying resource manager of a screen canvas (icons start at its centre by default).
FlyingResourceManager* AddFlyingResources(engine::Transform* canvas);

/// Turns a balance pill into a counter that receives flying icons: `value` shows the displayed
/// balance, and icons fly to `target`. The pill's plain balance display, if any, is switched off.
void MakeFlyingCounter(engine::GameObject* pill, engine::Text* value, engine::Transform* target,
                       const char* resourceName);

/// The vault page (a full-screen page under `parent`, hidden until shown).
VaultManager* BuildVaultPage(engine::Transform* parent);
/// The challenges page (a full-screen page under `parent`, hidden until shown).
engine::GameObject* BuildChallengesPage(engine::Transform* parent);
/// The daily reward panel over everything else of the canvas; it opens by itself when due.
DailyRewardPanel* BuildDailyRewardPanel(engine::Transform* canvas);
/// The menu's challenge feed from the talent tree.
void AddTalentChallengeFeed();

/// Everything of the above for the menu canvas: flying icons, the two pages with their buttons in a
/// row at `buttonsAt` (the vault's locked until its first producer unlocks), the daily panel on top.
void BuildDailyMenu(engine::Transform* canvas, float buttonsAt);

/// The level's part: the challenges counted from the fight and its result, and the coins of the
/// end-of-level payout flying from the result banner to the end panel's reward line.
void BuildLevelDailyHooks(engine::Transform* canvas, engine::Transform* rewardLine);

} // namespace content
