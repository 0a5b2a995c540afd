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

struct MenuPage;

/// Where the challenge list's top rests on its page (it scrolls up from there).
inline constexpr float kChallengeListTop = -350;

/// Chapter from which the vault opens (its first producer's unlock level and the vault button's).
inline constexpr int kVaultUnlockChapter = 2;

/// The flying resource manager of a screen canvas (icons start at its centre by default).
FlyingResourceManager* AddFlyingResources(engine::Transform* canvas);

/// Turns a balance pill into a counter that receives flying icons: `value` shows the displayed
/// balance, and icons fly to `target`, drawn in a layer of `layerCanvas` (the pill's canvas when
/// null). The pill's plain balance display, if any, is switched off.
void MakeFlyingCounter(engine::GameObject* pill, engine::Text* value, engine::Transform* target,
                       const char* resourceName, engine::Transform* layerCanvas = nullptr);

/// The vault page (a full-screen page under `parent`).
VaultManager* BuildVaultPage(engine::Transform* parent);
/// The challenges page (a full-screen page under `parent`).
engine::GameObject* BuildChallengesPage(engine::Transform* parent);
/// The daily reward panel over everything else of the canvas; it opens by itself when due.
DailyRewardPanel* BuildDailyRewardPanel(engine::Transform* canvas);
/// The menu's challenge feed from the talent tree.
void AddTalentChallengeFeed();

/// The vault's page of the menu's navigation bar (its button locked until the coin press unlocks).
MenuPage VaultMenuPage();
/// The challenges' page of the menu's navigation bar.
MenuPage ChallengesMenuPage();
/// The menu's overlay part: the meat balance beside the coins in the top bar, coins and meat flying
/// to them, the daily reward panel, the challenge feed from the talent tree.
void BuildDailyOverlay(engine::Transform* bars, engine::Transform* overlay);

/// The level's part: the challenges counted from the fight and its result, and the coins of the
/// end-of-level payout flying from the result banner to the end panel's reward line.
void BuildLevelDailyHooks(engine::Transform* canvas, engine::Transform* rewardLine);

} // namespace content
