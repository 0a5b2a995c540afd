/*
 * Turns the end of a level into one counted result. GameFinished lets the first call through;
 * LoadPanel then plays the sound, reports the outcome, updates the counters, pays the reward,
 * shows the panel and raises ResultEvent last. The analytics events carry the chapter's win count,
 * so their place before the counter update matters.
 */
#include "game/level/GameFinishedPanel.h"

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Saturating.h"
#include "engine/core/SceneManager.h"
#include "game/audio/AAnalytics.h"
#include "game/audio/SoundCue.h"
#include "game/economy/ADataCollector.h"
#include "game/economy/ADataManager.h"
#include "game/economy/AResource.h"
#include "game/economy/AResourceSimpleUI.h"
#include "game/framework/GameStats.h"
#include "game/level/BuildingManager.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/level/RewardUI.h"
#include "game/meta/TalentTreeStats.h"

namespace {
ChapterData* ChapterOf(const CurrentChapterData* current) {
    return current ? current->chapterData : nullptr;
}
} // namespace

float GameFinishedPanel::Reward(float coinBoosterPerLevel, int coinBoosterLevel, int chapterMaxReward) {
    // Each step is rounded to a float, as the payout has always been computed.
    const float boost = coinBoosterPerLevel * static_cast<float>(coinBoosterLevel);
    // A booster of 0.25 per level at level 2 gives 0.5, a factor of 1.5 and, for a chapter maximum
    // of 100, a reward of 150. Level 0 leaves the chapter's amount unchanged.
    const float factor = boost + 1.0f;
    return factor * static_cast<float>(chapterMaxReward);
}

std::string GameFinishedPanel::FormatReward(float reward) {
    return "x" + FormatResourceValue(reward);
}

// Joins the parts with colons and puts the suffix straight after the count, as in
// "Progression:Name:3_start". Without a chapter the name between the colons is empty.
std::string GameFinishedPanel::EventName(const std::string& prefix, const std::string& suffix,
                                         int winCount) const {
    const ChapterData* chapter = ChapterOf(currentChapterData);
    return prefix + ":" + (chapter ? chapter->chapterName : std::string()) + ":" + std::to_string(winCount) +
           suffix;
}

void GameFinishedPanel::SendBoth(const std::string& suffix) {
    AAnalytics* analytics = AAnalytics::Instance();
    const ChapterData* chapter = ChapterOf(currentChapterData);
    if (!analytics || !chapter) return;
    // Read once, so both events report the same count.
    const int wins = chapter->WinCount();
    analytics->DesignEvent(EventName("Progression", suffix, wins));
    analytics->UniqueDesignEvent(EventName("UniqueProgression", suffix, wins));
}

void GameFinishedPanel::Start() {
    SendBoth("_start");
}

void GameFinishedPanel::GameFinished(int type) {
    if (_isActivate) return;
    // Set before the panel loads, so a listener that calls GameFinished again during loading
    // returns at the check above. Code 2 uses up the one result as well: a win or loss reported
    // after it is ignored.
    _isActivate = true;
    if (type != FinishedWithoutResult) LoadPanel(type == Won);
}

void GameFinishedPanel::LoadPanel(bool isVictory) {
    ChapterData* chapter = ChapterOf(currentChapterData);
    BuildingManager* building = BuildingManager::Instance();
    const int floor = building ? building->CurrentFloor() : 0;

    if (isVictory) {
        SoundCues::Play(SoundCue::Victory);
        SoundCues::Vibrate(0.8f, 250);
    } else {
        SoundCues::Play(SoundCue::Defeat);
    }
    // Sent before the counters change, so a win is reported with the count it started from. A loss
    // on floor 3 gets the suffix "_lose_3"; without a building the floor is 0.
    SendBoth(isVictory ? "_complete" : "_lose_" + std::to_string(floor));

    float reward = 0;
    {
        // The result's counters and its reward reach the stored settings in one commit, so a crash
        // keeps either all of them or none; the scope ends before the panel shows.
        engine::PlayerPrefs::Scope scope;
        if (isVictory) {
            if (gameStats) gameStats->set_totalWinCount(engine::AddSaturated(gameStats->totalWinCount(), 1));
            if (chapter) chapter->SetWinCount(engine::AddSaturated(chapter->WinCount(), 1));
        } else {
            if (gameStats)
                gameStats->set_totalLoseCount(engine::AddSaturated(gameStats->totalLoseCount(), 1));
            if (ADataManager* data = ADataManager::Instance(); data && data->loseCounter)
                data->loseCounter->AddValue(1);
        }

        // The reward is paid for losses as well as wins. Missing talent stats mean a factor of 1,
        // and a missing chapter means a reward of 0.
        reward = Reward(talentTreeStats ? talentTreeStats->coinBoosterPerLevel : 0.0f,
                        talentTreeStats ? talentTreeStats->CoinBoosterLevel() : 0,
                        chapter ? chapter->chapterMaxReward : 0);
        if (baseResource) baseResource->SetValue(baseResource->Value() + reward);
    }

    // The view is chosen before Show, so the panel opens with the right one active.
    if (victoryPanel) victoryPanel->SetActive(isVictory);
    if (defeatPanel) defeatPanel->SetActive(!isVictory);
    Show();

    if (rewardUIPrefab) {
        RewardUI* line = rewardParent ? engine::Instantiate(*rewardUIPrefab, rewardParent.get())
                                      : engine::Instantiate(*rewardUIPrefab);
        if (line)
            line->LoadRewards(baseResource ? baseResource->resourceSprite : nullptr, FormatReward(reward));
    }

    // Stored before the event is raised, so listeners can already read HasResult, IsVictory and
    // PaidReward for this result.
    hasResult_ = true;
    isVictory_ = isVictory;
    paidReward_ = reward;
    ResultEvent.Raise(isVictory);
}

void GameFinishedPanel::ContinueButton() {
    engine::SceneManager::LoadScene("MainMenu");
    Hide();
}
