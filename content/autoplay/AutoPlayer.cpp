#include "content/autoplay/AutoPlayer.h"

#include "content/GameDataCheck.h"

#include "content/daily/DailyClaims.h"
#include "content/daily/SimulatedClock.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/enemies/FloorEnemySpawner.h"
#include "game/framework/GameStats.h"
#include "game/framework/StartPanel.h"
#include "game/level/BuildingFloor.h"
#include "game/level/BuildingManager.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/level/GameFinishedPanel.h"
#include "game/level/MoveDataUI.h"
#include "game/level/MoveSelectPanel.h"
#include "game/menus/MainMenuPanel.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace content {

namespace {

// Human-like pauses before each tap, in game seconds.
constexpr float kMenuPause = 0.5f;
constexpr float kStartPause = 0.4f;
constexpr float kPickPause = 0.6f;
constexpr float kContinuePause = 1.0f;

std::string Fixed1(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

std::string Whole(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::round(v)));
    return buf;
}

ChapterData* PlayedChapter() {
    auto* current = RequiredAsset<CurrentChapterData>("CurrentChapterData");
    return current ? current->chapterData : nullptr;
}

} // namespace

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

AutoPlayer* StartAutoPlayer(AutoPlayOptions options) {
    engine::BuildScope scope;
    auto* go = engine::GameObject::Create("AutoPlayer");
    engine::DontDestroyOnLoad(go);
    auto* player = go->AddComponent<AutoPlayer>();
    player->options = std::move(options);
    return player;
}

void AutoPlayer::Say(const std::string& line) {
    result.lines.push_back(line);
    if (options.report)
        options.report(line);
    else {
        std::puts(line.c_str());
        std::fflush(stdout);
    }
}

void AutoPlayer::Update() {
    const engine::Scene active = engine::SceneManager::GetActiveScene();
    if (active.buildIndex != sceneIndex_) {
        sceneIndex_ = active.buildIndex;
        scene_ = active.name;
        sceneTime_ = engine::Time::time();
        if (scene_ == "Gameplay") {
            levelStart_ = sceneTime_;
            floorReported_.clear();
            spawners_.clear();
            startPanel_ = engine::FindObjectOfType<StartPanel>();
            startTapped_ = false;
        }
    }
    if (scene_ == "MainMenu")
        InMenu();
    else if (scene_ == "Gameplay")
        InLevel();
}

void AutoPlayer::InMenu() {
    if (engine::Time::time() - sceneTime_ < kMenuPause) return;
    for (const std::string& line : ClaimDailyExtras())
        Say(line);
    if (played_) {
        // Back in the menu after the level: the run is over.
        if (options.quitAtEnd) engine::Application::Quit();
        return;
    }
    MainMenuPanel* menu = MainMenuPanel::Instance;
    if (!menu) return;
    ChapterData* chapter = options.chapter > 0 ? FindChapter(options.chapter) : menu->CurrentChapter();
    if (!chapter) {
        Say("error: there is no chapter " + std::to_string(options.chapter) +
            " (chapters: " + ChapterNumbers() + ")");
        engine::Application::Quit();
        played_ = true;
        return;
    }
    played_ = true;
    if (options.chapter <= 0) {
        menu->LoadScene();
        return;
    }
    // A chosen chapter is handed to the level the way Play hands over the current one.
    if (menu->gameStats) menu->gameStats->set_totalPlayPressCount(menu->gameStats->totalPlayPressCount() + 1);
    if (menu->currentChapterData) menu->currentChapterData->chapterData = chapter;
    engine::SceneManager::LoadScene("Gameplay");
}

void AutoPlayer::ReportFloors(bool levelOver) {
    BuildingManager* building = BuildingManager::Instance();
    if (!building) return;
    const auto& floors = building->LoadedFloors();
    if (spawners_.size() != floors.size()) {
        spawners_.clear();
        for (const auto& floor : floors)
            spawners_.emplace_back(floor ? floor->gameObject()->GetComponent<FloorEnemySpawner>() : nullptr);
    }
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
        const bool cleared =
            spawner->SpawnedCount() > 0 && !spawner->IsSpawning() && spawner->AliveCount() == 0;
        const bool lostHere = levelOver && static_cast<int>(i) + 1 == building->CurrentFloor();
        if (!cleared && !lostHere) continue;
        floorReported_[i] = true;
        const float now = engine::Time::time() - levelStart_;
        const int killed = spawner->SpawnedCount() - spawner->AliveCount();
        const float current = health_ ? health_->CurrentHealth() : 0.0f;
        if (health_) maxHealth_ = health_->MaxHealth();
        Say("floor " + std::to_string(i + 1) + "/" + std::to_string(floors.size()) + ": " +
            std::to_string(killed) + (killed == 1 ? " enemy" : " enemies") + " killed, fighter health " +
            Whole(current) + "/" + Whole(maxHealth_) + ", time " + Fixed1(now) + " s");
    }
}

void AutoPlayer::InLevel() {
    GameFinishedPanel* finished = GameFinishedPanel::Instance;
    const bool over = finished && finished->HasResult();
    ReportFloors(over);

    if (over) {
        if (!resultSeen_) {
            resultSeen_ = true;
            resultTime_ = engine::Time::time();
            ChapterData* chapter = PlayedChapter();
            BuildingManager* building = BuildingManager::Instance();
            result.finished = true;
            result.victory = finished->IsVictory();
            result.coinsEarned = finished->PaidReward();
            result.winCount = chapter ? chapter->WinCount() : 0;
            result.floor = building ? building->CurrentFloor() : 0;
            result.levelSeconds = resultTime_ - levelStart_;
            Say(std::string("result: ") +
                (result.victory ? "victory" : "defeat on floor " + std::to_string(result.floor)) +
                ", coins earned " + Whole(result.coinsEarned) + ", \"" +
                (chapter ? chapter->chapterName : "") + "\" wins " + std::to_string(result.winCount) +
                ", time " + Fixed1(result.levelSeconds) + " s");
            AdvanceClockAfterLevel();
        }
        if (!continued_ && engine::Time::time() - resultTime_ >= kContinuePause) {
            continued_ = true;
            finished->ContinueButton();
        }
        return;
    }

    if (engine::Time::time() - levelStart_ > options.giveUpAfter && !resultSeen_) {
        resultSeen_ = true;
        Say("result: unfinished after " + Fixed1(options.giveUpAfter) + " s");
        engine::Application::Quit();
        return;
    }

    if (!startTapped_ && engine::Time::time() - sceneTime_ >= kStartPause) {
        startTapped_ = true;
        if (StartPanel* start = startPanel_.get(); start && start->IsActive()) start->TapToStart();
    }

    MoveSelectPanel* offer = MoveSelectPanel::Instance;
    if (offer && offer->IsActive()) {
        if (offerSeenAt_ < 0) offerSeenAt_ = engine::Time::time();
        if (engine::Time::time() - offerSeenAt_ >= kPickPause && !offer->movesDataUI.empty() &&
            offer->movesDataUI.front())
            offer->movesDataUI.front()->Clicked();
    } else {
        offerSeenAt_ = -1;
    }
}

} // namespace content
