/*
 * Plays one level unattended and reports how it went. StartAutoPlayer checks the chosen chapter
 * and creates two kept objects: a LevelReport, whose Update watches the Gameplay scene, and an
 * AutoPlayer, whose coroutine Play taps through the menu, the level and the menu again. The report
 * is pointed at the player's result, and PlayLevel polls the report's ResultTime to learn that the
 * level is over. A step that fails through Fail sets failed_, which the coroutines test before
 * they go on to the next stage.
 */
#include "content/autoplay/AutoPlayer.h"

#include "content/GameDataCheck.h"

#include "content/daily/SimulatedClock.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/enemies/FloorEnemySpawner.h"
#include "game/level/BuildingFloor.h"
#include "game/level/BuildingManager.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/level/GameFinishedPanel.h"
#include "game/level/MoveSelectPanel.h"
#include "game/menus/MainMenuPanel.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace content {

namespace {

// The pause before the first tap in the menu, in game seconds.
constexpr float kMenuPause = 0.5f;

std::string SceneName() {
    return engine::SceneManager::GetActiveScene().name;
}

std::string Fixed1(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

// std::round takes halves away from zero, while %.0f alone rounds an exact half to the even
// number: 2.5 comes out as 3, not 2.
std::string Whole(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::round(v)));
    return buf;
}

// Gives null when the asset is missing or holds no chapter, so callers have to check.
ChapterData* PlayedChapter() {
    auto* current = RequiredAsset<CurrentChapterData>("CurrentChapterData");
    return current ? current->chapterData : nullptr;
}

} // namespace

// The first chapter with this number wins if two share it; null means there is none.
ChapterData* FindChapter(int chapterIndex) {
    for (ChapterData* chapter : engine::AssetDatabase::FindAll<ChapterData>())
        if (chapter->chapterIndex == chapterIndex) return chapter;
    return nullptr;
}

std::string ChapterNumbers() {
    std::ostringstream out;
    bool first = true;
    for (ChapterData* chapter : engine::AssetDatabase::FindAll<ChapterData>()) {
        out << (first ? "" : ", ") << chapter->chapterIndex;
        first = false;
    }
    return out.str();
}

LevelReport* StartLevelReport(std::function<void(const std::string&)> report) {
    auto* level = CreateKept<LevelReport>("LevelReport");
    level->report = std::move(report);
    return level;
}

// An unknown number returns false before the kept object is created, so the game's own choice of
// chapter stays in place.
bool StartChosenChapter(int chapterIndex) {
    ChapterData* chapter = FindChapter(chapterIndex);
    if (!chapter) return false;
    CreateKept<ChosenChapter>("ChosenChapter")->chapter = chapter;
    return true;
}

// Writes the choice again on each update while the menu is open, so another chapter set there is
// replaced by the next update. Outside the menu it leaves the data alone.
void ChosenChapter::Update() {
    if (engine::SceneManager::GetActiveScene().name != "MainMenu") return;
    if (auto* current = RequiredAsset<CurrentChapterData>("CurrentChapterData"))
        current->chapterData = chapter;
}

// A chapter of 0 or less means no choice is forced. With an unknown chapter it reports the valid
// numbers, asks the game to quit and returns null, so the caller must not use the result
// unchecked. That message goes out directly because no LevelReport exists yet.
AutoPlayer* StartAutoPlayer(AutoPlayOptions options) {
    if (options.chapter > 0 && !FindChapter(options.chapter)) {
        const std::string line = "error: there is no chapter " + std::to_string(options.chapter) +
                                 " (chapters: " + ChapterNumbers() + ")";
        if (options.report)
            options.report(line);
        else
            std::puts(line.c_str());
        engine::Application::Quit();
        return nullptr;
    }
    if (options.chapter > 0) StartChosenChapter(options.chapter);
    LevelReport* report = StartLevelReport(options.report);
    report->giveUpAfter = options.giveUpAfter;
    auto* player = CreateKept<AutoPlayer>("AutoPlayer");
    // The options are moved only now, after the chapter, the report callback and the time limit
    // have been read from them.
    player->options = std::move(options);
    // This points inside the player object, so the player has to live as long as the report writes
    // results.
    report->into = &player->result;
    player->report_ = report;
    return player;
}

// The line is stored first, so the result holds it whichever way it is shown. The flush makes it
// appear at once even when the output goes to a pipe or file.
void LevelReport::Say(const std::string& line) {
    result().lines.push_back(line);
    if (report)
        report(line);
    else {
        std::puts(line.c_str());
        std::fflush(stdout);
    }
}

void LevelReport::Update() {
    const engine::Scene active = engine::SceneManager::GetActiveScene();
    // A changed build index marks the entry into another scene. Entering Gameplay clears
    // everything kept from the level before; maxHealth_ of 0 also tells ReportFloors to look the
    // fighter up again.
    if (active.buildIndex != sceneIndex_) {
        sceneIndex_ = active.buildIndex;
        scene_ = active.name;
        if (scene_ == "Gameplay") {
            levelStart_ = engine::Time::time();
            floorReported_.clear();
            spawners_.clear();
            health_.Reset();
            maxHealth_ = 0;
            resultSeen_ = false;
        }
    }
    if (scene_ != "Gameplay") return;
    GameFinishedPanel* finished = GameFinishedPanel::Instance;
    const bool over = finished && finished->HasResult();
    // Runs before the result is handled, so the line for the last floor comes ahead of the result
    // line.
    ReportFloors(over);
    // resultSeen_ lets the result through once, although the panel may go on holding it for many
    // frames.
    if (over && !resultSeen_) {
        resultSeen_ = true;
        resultTime_ = engine::Time::time();
        ChapterData* chapter = PlayedChapter();
        BuildingManager* building = BuildingManager::Instance();
        AutoPlayResult& r = result();
        r.finished = true;
        r.victory = finished->IsVictory();
        r.coinsEarned = finished->PaidReward();
        r.winCount = chapter ? chapter->WinCount() : 0;
        r.floor = building ? building->CurrentFloor() : 0;
        r.levelSeconds = resultTime_ - levelStart_;
        Say(std::string("result: ") + (r.victory ? "victory" : "defeat on floor " + std::to_string(r.floor)) +
            ", coins earned " + Whole(r.coinsEarned) + ", \"" + (chapter ? chapter->chapterName : "") +
            "\" wins " + std::to_string(r.winCount) + ", time " + Fixed1(r.levelSeconds) + " s");
    }
    // Setting resultSeen_ keeps this from repeating on later updates. The finished flag is left
    // untouched, so the caller can tell giving up from a defeat.
    if (!over && !resultSeen_ && engine::Time::time() - levelStart_ > giveUpAfter) {
        resultSeen_ = true;
        Say("result: unfinished after " + Fixed1(giveUpAfter) + " s");
        engine::Application::Quit();
    }
}

void LevelReport::ReportFloors(bool levelOver) {
    BuildingManager* building = BuildingManager::Instance();
    if (!building) return;
    const auto& floors = building->LoadedFloors();
    // The list is rebuilt when the number of floors changes. A floor without a spawner still gets
    // an empty entry, so index i means the same floor in both lists.
    if (spawners_.size() != floors.size()) {
        spawners_.clear();
        for (const auto& floor : floors)
            spawners_.emplace_back(floor ? floor->gameObject()->GetComponent<FloorEnemySpawner>() : nullptr);
    }
    // Resizing keeps the marks already set and starts new floors as unreported.
    floorReported_.resize(floors.size(), false);
    // The fighter's health is kept from the level's start: the fighter is gone once it has died.
    if (!health_ && maxHealth_ == 0)
        if (Player* fighter = Player::Instance()) {
            health_ = fighter->gameObject()->GetComponent<PlayerHealth>();
            if (health_) maxHealth_ = health_->MaxHealth();
        }
    for (size_t i = 0; i < floors.size(); ++i) {
        if (floorReported_[i]) continue;
        const FloorEnemySpawner* spawner = spawners_[i].get();
        if (!spawner) continue;
        // A floor that has not begun also has nobody alive, so at least one spawn is required, and
        // spawning must have stopped, or a lull between arrivals would count as cleared.
        const bool cleared =
            spawner->SpawnedCount() > 0 && !spawner->IsSpawning() && spawner->AliveCount() == 0;
        // CurrentFloor counts from 1 and i from 0. levelOver is true after a victory as well, so
        // an uncleared current floor is then reported too, with the kills so far: 5 spawned and 2
        // alive gives 3.
        const bool lostHere = levelOver && static_cast<int>(i) + 1 == building->CurrentFloor();
        if (!cleared && !lostHere) continue;
        floorReported_[i] = true;
        const float now = engine::Time::time() - levelStart_;
        const int killed = spawner->SpawnedCount() - spawner->AliveCount();
        // Once the fighter is gone the current health reads 0, while maxHealth_ keeps the last
        // value seen, so the line can still show something like 0/100.
        const float current = health_ ? health_->CurrentHealth() : 0.0f;
        if (health_) maxHealth_ = health_->MaxHealth();
        Say("floor " + std::to_string(i + 1) + "/" + std::to_string(floors.size()) + ": " +
            std::to_string(killed) + (killed == 1 ? " enemy" : " enemies") + " killed, fighter health " +
            Whole(current) + "/" + Whole(maxHealth_) + ", time " + Fixed1(now) + " s");
    }
}

void AutoPlayer::Start() {
    StartCoroutine(Play());
}

// If the report object no longer exists, the line is dropped.
void AutoPlayer::Say(const std::string& line) {
    if (LevelReport* report = report_.get()) report->Say(line);
}

// The flag is what ends the run inside the coroutines: they test it after awaiting a step and
// return.
void AutoPlayer::Fail(const std::string& why) {
    failed_ = true;
    Say("error: " + why);
    engine::Application::Quit();
}

void AutoPlayer::OnDailyCollected(int day) {
    Say("daily reward: day " + std::to_string(day) + " collected");
}

void AutoPlayer::OnVaultClaimed(const VaultClaim& claim) {
    Say("vault: " + claim.producer + " paid " + std::to_string(claim.amount) + " " + claim.resource);
}

void AutoPlayer::OnChallengeClaimed(const std::string& info) {
    Say("challenge: \"" + info + "\" claimed");
}

engine::Routine AutoPlayer::Play() {
    // Both conditions are needed: the scene's name alone does not show that the panel to be tapped
    // exists.
    co_await engine::WaitUntil([] { return SceneName() == "MainMenu" && MainMenuPanel::Instance; });
    co_await engine::WaitForSeconds(kMenuPause);
    co_await CollectMenuRewards();
    if (failed_) co_return;
    co_await Tap("Play");
    if (failed_) co_return;
    co_await PlayLevel();
    if (failed_) co_return;
    // Back in the menu after the level: collect what it brought, and the run is over.
    co_await engine::WaitUntil([] { return SceneName() == "MainMenu" && MainMenuPanel::Instance; });
    co_await engine::WaitForSeconds(kMenuPause);
    co_await CollectMenuRewards();
    if (options.quitAtEnd) engine::Application::Quit();
}

engine::Routine AutoPlayer::PlayLevel() {
    co_await engine::WaitUntil([] { return SceneName() == "Gameplay"; });
    co_await engine::WaitForSeconds(kStartPause);
    co_await Tap("TapArea");
    if (failed_) co_return;
    // A report that has gone away counts as a result, so the loop below cannot wait for it for
    // ever. Until there is a result, ResultTime is negative.
    const auto resultSeen = [this] { return !report_ || report_->ResultTime() >= 0; };
    while (!resultSeen()) {
        MoveSelectPanel* offer = MoveSelectPanel::Instance;
        if (offer && offer->IsActive()) {
            co_await engine::WaitForSeconds(kPickPause);
            // The level may end during the pause, and the slot should not be tapped after that.
            if (resultSeen()) break;
            co_await TapObject(engine::Runtime::Current()->FindByName("Slot0"), "Slot0", true);
            if (failed_) co_return;
            continue;
        }
        // Gives the frame back to the game; without it the loop would spin while no offer is open
        // and the level could not advance.
        co_await engine::NextFrame();
    }
    // The clock moves before Continue is tapped, so the second round of menu rewards runs after
    // the change. A failure of that last tap is caught by Play, which tests failed_ when this
    // returns.
    AdvanceClockAfterLevel();
    co_await engine::WaitForSeconds(kContinuePause);
    co_await Tap("Continue");
}

} // namespace content
