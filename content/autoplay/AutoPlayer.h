#pragma once

// The automatic player of headless runs: from the menu it plays one level of a chosen chapter,
// tapping start and picking the first move of every offer, writes one line per floor and one with the
// result, goes back to the menu and quits the game.

#include "engine/core/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

class ChapterData;
class FloorEnemySpawner;
class PlayerHealth;
class StartPanel;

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

/// Plays the game by itself; lives across scene loads.
class AutoPlayer : public engine::Behaviour {
public:
    /// How it plays.
    AutoPlayOptions options;
    /// What it saw so far.
    AutoPlayResult result;

    void Update() override;

private:
    void InMenu();
    void InLevel();
    void ReportFloors(bool levelOver);
    void Say(const std::string& line);

    std::string scene_;
    int sceneIndex_ = -1;
    float sceneTime_ = 0;
    bool played_ = false;
    bool resultSeen_ = false;
    float resultTime_ = 0;
    bool continued_ = false;
    float offerSeenAt_ = -1;
    float levelStart_ = 0;
    std::vector<bool> floorReported_;
    engine::Ref<PlayerHealth> health_;
    std::vector<engine::Ref<FloorEnemySpawner>> spawners_;
    engine::Ref<StartPanel> startPanel_;
    bool startTapped_ = false;
    float maxHealth_ = 0;
};

/// Creates the automatic player (kept across scene loads) and returns it.
AutoPlayer* StartAutoPlayer(AutoPlayOptions options);

} // namespace content
