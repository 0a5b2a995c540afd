#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/framework/GameUIPanelSingletone.h"

#include <string>

class AResource;
class CurrentChapterData;
class GameStats;
class RewardUI;
class TalentTreeStats;

/// The panel that ends a level: reports the level's start, and when the level is won or lost (whichever
/// comes first) counts the result, pays the coin reward and shows the victory or the defeat view with
/// the reward and a button back to the menu.
class GameFinishedPanel : public GameUIPanelSingletone<GameFinishedPanel> {
public:
    /// Result codes of GameFinished.
    enum Result { Lost = 0, Won = 1, FinishedWithoutResult = 2 };

    /// Shown after a win.
    engine::Ref<engine::GameObject> victoryPanel;
    /// Shown after a loss.
    engine::Ref<engine::GameObject> defeatPanel;
    /// The chapter being played.
    CurrentChapterData* currentChapterData = nullptr;
    /// Source of the coin booster.
    TalentTreeStats* talentTreeStats = nullptr;
    /// The lifetime win and loss counters.
    GameStats* gameStats = nullptr;
    /// The resource that receives the reward (coins); its icon is the reward's icon.
    AResource* baseResource = nullptr;
    /// Where the reward line is created.
    engine::Ref<engine::Transform> rewardParent;
    /// One reward line.
    const engine::Prefab<RewardUI>* rewardUIPrefab = nullptr;
    /// Raised once, after the result has been counted and shown (true for a win).
    engine::Event<bool> ResultEvent;

    /// Set once the level's result is decided.
    bool _isActivate = false;

    /// Decides the result once: 0 lost, 1 won, 2 finished without a result view. Later calls do nothing.
    virtual void GameFinished(int type);
    /// Counts the result, pays the reward and shows the victory or the defeat view.
    virtual void LoadPanel(bool isVictory);
    /// Continue button: back to the menu scene, then closes the panel.
    void ContinueButton();

    /// The level's coin reward in single precision: (perLevel × level + 1) × chapterMaxReward.
    static float Reward(float coinBoosterPerLevel, int coinBoosterLevel, int chapterMaxReward);
    /// The reward line's text: "x" and the reward rounded to a whole number.
    static std::string FormatReward(float reward);

    /// Whether a result has been shown.
    bool HasResult() const { return hasResult_; }
    /// Whether the result shown was a win.
    bool IsVictory() const { return isVictory_; }
    /// The reward paid with the result shown (0 before).
    float PaidReward() const { return paidReward_; }

    void Start() override;
    void OnShow() override {}
    void OnHide() override {}

private:
    void SendBoth(const std::string& format);
    std::string EventName(const std::string& prefix, const std::string& suffix, int winCount) const;

    bool hasResult_ = false;
    bool isVictory_ = false;
    float paidReward_ = 0;
};
