#pragma once

// A headless career: from the menu, level after level, the way a thrifty player plays, acting only by
// tapping the real buttons: it claims the chapter's reward steps, buys every talent it can afford in
// chain order once the talent page is open, presses Play, taps to start, picks the first move of
// every offer and continues. One line per level, then a summary.

#include "content/autoplay/PointerPlayer.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace content {

/// How the career plays.
struct CareerOptions {
    /// Levels to play in a row.
    int levels = 1;
    /// Where the lines go (standard output when empty).
    std::function<void(const std::string&)> report;
    /// Quit the game after the summary.
    bool quitAtEnd = true;
    /// Game seconds of a level after which the career gives up.
    float giveUpAfter = 1200;
};

/// What the career did.
struct CareerResult {
    /// Levels played to their result.
    int levels = 0;
    int wins = 0;
    int losses = 0;
    /// Whether it ended because a button could not be tapped or a level did not end.
    bool failed = false;
    /// Every line written.
    std::vector<std::string> lines;
};

/// Plays a career; lives across scene loads.
class Career : public PointerPlayer {
public:
    /// How it plays.
    CareerOptions options;
    /// What it did so far.
    CareerResult result;
    /// Whether the summary has been written.
    bool IsDone() const { return done_; }

    /// Chapters whose wins reached their required wins, and the number of chapters.
    static std::pair<int, int> ChaptersCompleted();

    void Start() override;

private:
    engine::Routine Run();
    engine::Routine InMenu();
    engine::Routine BuyTalents();
    engine::Routine PlayLevel();
    void Say(const std::string& line);
    void Fail(const std::string& why) override;
    bool Failed() const override { return result.failed; }
    void OnDailyCollected(int day) override;
    void OnVaultClaimed(const VaultClaim& claim) override;
    void OnChallengeClaimed(const std::string& info) override;
    void Finish();

    bool done_ = false;
};

/// Creates the career player (kept across scene loads) and returns it.
Career* StartCareer(CareerOptions options);
/// The exit status of a career run: 0 when it played every level, 1 when it failed or did not finish.
int CareerExitStatus(const Career* career);
/// Frames a headless career of this many levels may take at most.
long long CareerFrameLimit(int levels);

} // namespace content
