/*
 * Runs a whole career as one coroutine: Run alternates InMenu, which collects payouts, buys
 * talents and ends by tapping Play, with PlayLevel, which plays until a result shows and ends by
 * tapping Continue. The two hand over through the active scene, each first waiting for its own
 * scene's name. Fail only records the failure in result.failed, so a routine that awaits another
 * has to test that flag before its next step. Finish writes the summary and may quit the game,
 * whether the levels ran out or a step failed, and CareerExitStatus tells the two apart
 * afterwards.
 */
#include "content/autoplay/Career.h"

#include "content/GameDataCheck.h"

#include "content/daily/SimulatedClock.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/AResource.h"
#include "game/level/BuildingManager.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/level/GameFinishedPanel.h"
#include "game/level/MoveSelectPanel.h"
#include "game/menus/AMiniBar.h"
#include "game/menus/AMiniBarButton.h"
#include "game/menus/ChapterProgressStepUI.h"
#include "game/menus/MainMenuPanel.h"
#include "game/meta/TalentTree.h"
#include "game/meta/TalentTreeUpgrade.h"
#include "game/meta/TalentTreeUpgradeUI.h"

#include <cmath>
#include <cstdio>

namespace content {

namespace {

std::string SceneName() {
    return engine::SceneManager::GetActiveScene().name;
}

// Looks at direct children only and returns the first match. A null parent or an unknown name
// gives null, which callers pass straight to TapObject; that reports it as "(gone)" once its
// patience runs out.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->transform()->children())
        if (child->gameObject()->name == name) return child->gameObject();
    return nullptr;
}

// What the chain costs from entry `level` (counted from 0) up to and including the next damage entry;
// the rest of the chain when no damage entry is left.
int PriceToNextDamage(const TalentTree& tree, int level) {
    const auto& entries = tree.LoadedUpgrades();
    int price = 0;
    for (int n = level; n < static_cast<int>(entries.size()); ++n) {
        // PriceOf counts entries from 1 while n counts from 0. With level 2 and the next damage
        // entry at index 4, the sum is PriceOf(3) + PriceOf(4) + PriceOf(5). An entry that is null
        // or of another kind adds its price but cannot end the stretch.
        price += TalentTree::PriceOf(n + 1);
        const TalentTreeUpgradeUI* entry = entries[static_cast<size_t>(n)].get();
        const auto* stat = entry ? dynamic_cast<const TelentTreeStatsUpgrade*>(entry->Upgrade()) : nullptr;
        if (stat && stat->upgradeType == UpgradeType::Damage) break;
    }
    return price;
}

} // namespace

// The match is exact and case-sensitive, and out keeps its old value when false is returned, so a
// default set beforehand survives.
bool ParseTalentStrategy(const std::string& text, TalentStrategy& out) {
    static const std::pair<const char*, TalentStrategy> kNames[] = {
        {"all", TalentStrategy::All}, {"none", TalentStrategy::None}, {"damage", TalentStrategy::Damage}};
    for (const auto& [name, strategy] : kNames)
        if (text == name) {
            out = strategy;
            return true;
        }
    return false;
}

// Wins beyond the required number still count once, and a chapter that requires 0 wins counts as
// complete from the start.
std::pair<int, int> Career::ChaptersCompleted() {
    int complete = 0;
    const std::vector<ChapterData*> chapters = engine::AssetDatabase::FindAll<ChapterData>();
    for (const ChapterData* chapter : chapters)
        if (chapter->WinCount() >= chapter->requiredWins) ++complete;
    return {complete, static_cast<int>(chapters.size())};
}

Career* StartCareer(CareerOptions options) {
    auto* career = CreateKept<Career>("Career");
    career->options = std::move(options);
    return career;
}

// Failure alone is not enough to test, because a run cut off before its summary has not failed but
// is not done either; that case and a null career both give 1.
int CareerExitStatus(const Career* career) {
    return career && career->IsDone() && !career->result.failed ? 0 : 1;
}

long long CareerFrameLimit(int levels) {
    // Twenty minutes of game time per level at 60 frames a second, and the menus between them.
    return (static_cast<long long>(levels) + 1) * 60LL * 60 * 21;
}

void Career::Say(const std::string& line) {
    result.lines.push_back(line);
    if (options.report) {
        options.report(line);
    } else {
        std::puts(line.c_str());
        // Flushing after each line lets a reader of a pipe or log see it at once, and keeps it if
        // the process ends abruptly.
        std::fflush(stdout);
    }
}

void Career::OnDailyCollected(int) {
    Say("career daily reward collected");
}

void Career::OnVaultClaimed(const VaultClaim& claim) {
    // Prints the gains measured around the tap, not claim.amount, so a producer that pays neither
    // coins nor meat shows +0 for both.
    Say("career vault claimed coins=+" + std::to_string(claim.coinsGained) + " meat=+" +
        std::to_string(claim.meatGained));
}

void Career::OnChallengeClaimed(const std::string&) {
    Say("career challenge step claimed");
}

// Does not stop the coroutine by itself. The routine that calls it must return, and each routine
// above must see the flag and return too.
void Career::Fail(const std::string& why) {
    result.failed = true;
    Say("career error: " + why);
}

void Career::Finish() {
    const auto [complete, total] = ChaptersCompleted();
    Say("career done chapters=" + std::to_string(complete) + "/" + std::to_string(total) +
        " levels=" + std::to_string(result.levels) + " wins=" + std::to_string(result.wins) + " losses=" +
        std::to_string(result.losses) + " talents=" + std::to_string(TalentTree::TalentTreeLevel()));
    // Set after a failure as well, since it only means that the summary is out. It comes before
    // the quit request so that the exit status finds it set.
    done_ = true;
    if (options.quitAtEnd) engine::Application::Quit();
}

void Career::Start() {
    StartCoroutine(Run());
}

engine::Routine Career::Run() {
    // With options.levels at 0 or below the body is skipped and only the summary is written. The
    // second test of the flag inside keeps PlayLevel from waiting for a gameplay scene that a
    // failed menu visit never opened.
    for (int level = 1; level <= options.levels && !result.failed; ++level) {
        co_await InMenu();
        if (result.failed) break;
        co_await PlayLevel();
    }
    Finish();
}

engine::Routine Career::InMenu() {
    co_await engine::WaitUntil([] { return SceneName() == "MainMenu" && MainMenuPanel::Instance; });
    co_await engine::WaitForSeconds(kLookPause);

    // The day's reward, then the vault's production and the challenge steps reached.
    co_await CollectMenuRewards();
    if (result.failed) co_return;

    // Claim every reward step that can be claimed.
    if (MainMenuPanel* menu = MainMenuPanel::Instance) {
        // Held as references in a local list because each tap takes several frames. A step
        // destroyed meanwhile reads as null and is skipped, and CanClaimReward is asked when the
        // step's turn comes, not up front.
        std::vector<engine::Ref<ChapterProgressStepUI>> steps = menu->LoadedStepProgresses();
        for (const auto& step : steps) {
            if (!step || !step->CanClaimReward()) continue;
            co_await TapObject(Child(step->gameObject(), "StepFace"), "a reward step");
            if (result.failed) co_return;
            co_await engine::WaitForSeconds(kTapPause);
        }
    }

    // Spend the coins on talents once the talent page can be opened.
    AMiniBar* bar = AMiniBar::Instance();
    const auto* talents = engine::FindObjectOfType<TalentTreeMiniBarButton>();
    // The page is opened even when nothing is affordable; BuyTalents then returns after its first
    // pause and the Home tap follows. The way back matters because Play is tapped next.
    if (bar && talents && talents->IsUnlocked() && options.talents != TalentStrategy::None) {
        co_await Tap("NavButton_Talents");
        if (result.failed) co_return;
        co_await BuyTalents();
        if (result.failed) co_return;
        co_await Tap("NavButton_Home");
        if (result.failed) co_return;
        co_await engine::WaitForSeconds(kLookPause);
    }
    co_await Tap("Play");
}

engine::Routine Career::BuyTalents() {
    co_await engine::WaitForSeconds(kLookPause);
    // Each pass buys one entry and reads the tree, level and entries afresh, as the purchase
    // before it changed them.
    for (;;) {
        TalentTree* tree = engine::FindObjectOfType<TalentTree>();
        if (!tree || tree->IsComplete()) co_return;
        const int level = TalentTree::TalentTreeLevel();
        const auto& entries = tree->LoadedUpgrades();
        if (level >= static_cast<int>(entries.size())) co_return;
        // The number of entries bought is also the index of the next one: with 3 bought,
        // entries[3] is the fourth entry.
        TalentTreeUpgradeUI* next = entries[static_cast<size_t>(level)].get();
        if (!next || !next->CanUpgrade()) co_return;
        // Checked again before every purchase, against the rest of the stretch. With prices 10, 20
        // and 30 up to the damage entry, 60 coins pass; after the first purchase 50 coins face a
        // price of 50 and pass again, so a stretch once begun is carried through.
        if (options.talents == TalentStrategy::Damage &&
            ResourceAmount("Coins") < PriceToNextDamage(*tree, level))
            co_return;
        co_await TapObject(Child(next->upgradeButton.get(), "Face"), "the buy button");
        if (result.failed) co_return;
        // Wait out the purchase: the page blocks taps until its animation has ended. (The reference
        // stays in this frame; a lambda inside a sequence captures only a pointer to it.)
        engine::Ref<TalentTree> treeRef(tree);
        const engine::Ref<TalentTree>* watched = &treeRef;
        // A tree destroyed during the wait also ends it, so a vanished page cannot hold the career
        // here.
        co_await engine::WaitUntil([watched] { return !*watched || !(*watched)->IsUpgrading(); });
        // A tap can land without buying. Without this test the loop would tap the same entry again
        // and again.
        if (TalentTree::TalentTreeLevel() != level + 1) {
            Fail("the tap on the buy button bought nothing");
            co_return;
        }
        co_await engine::WaitForSeconds(kTapPause);
    }
}

engine::Routine Career::PlayLevel() {
    co_await engine::WaitUntil([] { return SceneName() == "Gameplay"; });
    // Taken before the start pause and the tap, so both count towards giveUpAfter.
    const float levelStart = engine::Time::time();
    co_await engine::WaitForSeconds(kStartPause);
    co_await Tap("TapArea");
    if (result.failed) co_return;

    GameFinishedPanel* finished = nullptr;
    for (;;) {
        // The result is tested before the time limit, so a level that ends just as time runs out
        // still counts as played.
        finished = GameFinishedPanel::Instance;
        if (finished && finished->HasResult()) break;
        if (engine::Time::time() - levelStart > options.giveUpAfter) {
            Fail("the level did not end within " + std::to_string(static_cast<int>(options.giveUpAfter)) +
                 " s");
            co_return;
        }
        MoveSelectPanel* offer = MoveSelectPanel::Instance;
        if (offer && offer->IsActive()) {
            co_await engine::WaitForSeconds(kPickPause);
            // The level may end during the pause. Going back to the top lets the result test above
            // leave the loop instead of tapping a card.
            if (GameFinishedPanel::Instance && GameFinishedPanel::Instance->HasResult()) continue;
            co_await TapObject(engine::Runtime::Current()->FindByName("Slot0"), "Slot0", true);
            if (result.failed) co_return;
            // No extra frame is needed here: TapObject has either let frames pass or returned
            // because of a result, which the top of the loop picks up.
            continue;
        }
        co_await engine::NextFrame();
    }

    const bool won = finished->IsVictory();
    const auto* current = RequiredAsset<CurrentChapterData>("CurrentChapterData");
    const ChapterData* chapter = current ? current->chapterData : nullptr;
    const BuildingManager* building = BuildingManager::Instance();
    // Reached only with a result, so a level given up on appears in neither the level count nor
    // the losses.
    ++result.levels;
    (won ? result.wins : result.losses) += 1;
    // The lab's input: see the format in Career.h before changing it (add fields only at the end).
    Say("career level=" + std::to_string(result.levels) + " chapter=" +
        std::to_string(chapter ? chapter->chapterIndex : 0) + " result=" + (won ? "win" : "loss") +
        " floor=" + std::to_string(building ? building->CurrentFloor() : 0) + "/" +
        std::to_string(chapter ? chapter->floorCount : 0) +
        " coins=" + std::to_string(ResourceAmount("Coins")) +
        " talents=" + std::to_string(TalentTree::TalentTreeLevel()) +
        " paid=" + std::to_string(static_cast<int>(std::lround(finished->PaidReward()))) +
        " chapters=" + std::to_string(ChaptersCompleted().first));
    // Comes after the level's line and before Continue, so it is done by the time the next menu
    // visit looks for rewards.
    AdvanceClockAfterLevel();

    co_await engine::WaitForSeconds(kContinuePause);
    // Tapped after the last level too; Finish then follows without waiting for the menu.
    co_await Tap("Continue");
}

} // namespace content
