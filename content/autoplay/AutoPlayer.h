#pragma once

// The automatic player of headless runs: from the menu it plays one level of a chosen chapter by
// tapping, as a person would: it collects the day's reward, the vault and the challenge steps, taps
// Play, taps to start, picks the first move of every offer and continues; it writes one line per
// floor and one with the result, and quits once back in the menu. What it sees is written by a
// LevelReport, which replays use on their own.

#include "content/autoplay/PointerPlayer.h"

#include <functional>
#include <string>
#include <vector>

class ChapterData;
class FloorEnemySpawner;
class PlayerHealth;

namespace content {

/// How the automatic player plays.
struct AutoPlayOptions {
    /// The chapter to play, by its number (0: the one the menu shows).
    int chapter = 0;
    /// Where the lines go (standard output when empty).
    std::function<void(const std::string&)> report;
    /// Quit the game once back in the menu after the result.
    bool quitAtEnd = true;
    /// Seconds of a level after which the player gives up (the level is reported unfinished).
    float giveUpAfter = 1200;
};

/// What the automatic player saw.
struct AutoPlayResult {
    /// Whether the level ended with a result.
    bool finished = false;
    /// Whether that result was a win.
    bool victory = false;
    /// Coins the level earned the player.
    float coinsEarned = 0;
    /// The chapter's wins after the level.
    int winCount = 0;
    /// The floor the level ended on.
    int floor = 0;
    /// Game seconds from the level's start to its result.
    float levelSeconds = 0;
    /// Every line written.
    std::vector<std::string> lines;
};

/// The chapter with this number among the loaded chapters (null when there is none).
ChapterData* FindChapter(int chapterIndex);
/// The numbers of the loaded chapters, in order, for messages ("1, 2, 3").
std::string ChapterNumbers();

/// Writes what happens in a level: a line per floor once it is cleared (or lost), and one with the
/// result. It only looks, so a replay shows the same lines as the run it replays. Lives across scene
/// loads.
class LevelReport : public engine::Behaviour {
public:
    /// Where the lines go (standard output when empty).
    std::function<void(const std::string&)> report;
    /// Seconds of a level after which the run gives up (the level is reported unfinished).
    float giveUpAfter = 1200;
    /// Where what it sees goes (its own record when null).
    AutoPlayResult* into = nullptr;
    /// What it saw so far.
    AutoPlayResult& result() { return into ? *into : own_; }
    /// The game time at which the last result was seen (-1: none yet).
    float ResultTime() const { return resultSeen_ ? resultTime_ : -1; }

    void Update() override;
    void Say(const std::string& line);

private:
    void ReportFloors(bool levelOver);

    int sceneIndex_ = -1;
    std::string scene_;
    bool resultSeen_ = false;
    float resultTime_ = 0;
    float levelStart_ = 0;
    std::vector<bool> floorReported_;
    engine::Ref<PlayerHealth> health_;
    std::vector<engine::Ref<FloorEnemySpawner>> spawners_;
    float maxHealth_ = 0;
    AutoPlayResult own_;
};

/// Creates a level report (kept across scene loads) and returns it.
LevelReport* StartLevelReport(std::function<void(const std::string&)> report);

/// Makes every level started from the menu play this chapter (a run's --chapter): the menu's Play
/// hands over its current chapter, and this hands over the chosen one instead in the same frame.
class ChosenChapter : public engine::Behaviour {
public:
    ChapterData* chapter = nullptr;
    void Update() override;
};

/// Creates the chapter choice (kept across scene loads); false when there is no such chapter.
bool StartChosenChapter(int chapterIndex);

/// Plays the game by itself through the pointer; lives across scene loads.
class AutoPlayer : public PointerPlayer {
public:
    /// How it plays.
    AutoPlayOptions options;
    /// What it saw so far (written by its report).
    AutoPlayResult result;

    void Start() override;

private:
    engine::Routine Play();
    engine::Routine PlayLevel();
    void Fail(const std::string& why) override;
    bool Failed() const override { return failed_; }
    void OnDailyCollected(int day) override;
    void OnVaultClaimed(const VaultClaim& claim) override;
    void OnChallengeClaimed(const std::string& info) override;

    void Say(const std::string& line);

    engine::Ref<LevelReport> report_;
    bool failed_ = false;
    friend AutoPlayer* StartAutoPlayer(AutoPlayOptions options);
};

/// Creates the automatic player (kept across scene loads) and returns it.
AutoPlayer* StartAutoPlayer(AutoPlayOptions options);

} // namespace content
