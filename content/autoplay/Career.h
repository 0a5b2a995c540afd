#pragma once

// A headless career: from the menu, level after level, the way a thrifty player plays, acting only by
// tapping the real buttons: it claims the chapter's reward steps, buys every talent it can afford in
// chain order once the talent page is open (or another talent strategy), presses Play, taps to start,
// picks the first move of every offer and continues. One line per level, then a summary.
//
// The lines are a stable format that tools read (tools/balance, docs/BALANCE.md); new fields go at
// the end of a line, and existing fields keep their names, order and meaning:
//   career level=N chapter=C result=win|loss floor=F/T coins=K talents=L paid=P chapters=D
//     N: levels played so far, counted from 1; C: the chapter the level was played in (chapterIndex);
//     F/T: the floor reached and the chapter's floor count; K: coins held after the level's payout;
//     L: talent entries bought so far ("talentTreeLevel"); P: coins the level paid;
//     D: chapters whose wins reached their required wins, after this level.
//   career done chapters=D/A levels=N wins=W losses=X talents=L
//     D/A: chapters whose wins reached their required wins, of all chapters.
// Other lines start with "career " too ("career daily reward collected", "career vault claimed …",
// "career challenge step claimed", "career error: …") and are not part of the table.

#include "content/autoplay/PointerPlayer.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace content {

/// How the career spends its coins on the talent chain (entries are bought strictly in chain order).
enum class TalentStrategy {
    /// Buys every entry it can afford, as soon as it can.
    All,
    /// Never opens the talent page: every coin stays unspent.
    None,
    /// Saves for damage: buys only when it can pay the chain up to and including the next damage
    /// entry, then buys that whole stretch, so health and coin-booster entries are bought only on the
    /// way to a damage entry.
    Damage,
};

/// Reads "all", "none" or "damage"; false for anything else.
bool ParseTalentStrategy(const std::string& text, TalentStrategy& out);

/// How the career plays.
struct CareerOptions {
    /// How it buys talents.
    TalentStrategy talents = TalentStrategy::All;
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
