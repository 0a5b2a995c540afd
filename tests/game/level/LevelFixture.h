#pragma once

// A small level world for tests: the level's data assets made in code, a stand-in floor template
// (topPoint 4 units up, an elevator with its stand point, a cover, a number label), the fighter's hub
// and movement, the elevator manager, the move offer and the end-of-level panel, each built from the
// game's own components.

#include "content/ui/GameIcons.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/audio/AAnalytics.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/combat/Attack.h"
#include "game/combat/AttackData.h"
#include "game/combat/PlayerAttacker.h"
#include "game/combat/SimpleTrigger.h"
#include "game/economy/ADataCollector.h"
#include "game/economy/ADataManager.h"
#include "game/economy/AResource.h"
#include "game/framework/GameStats.h"
#include "game/framework/GameUIPanelsManager.h"
#include "game/level/BuildingFloor.h"
#include "game/level/BuildingManager.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/level/Elevator.h"
#include "game/level/ElevatorManager.h"
#include "game/level/GameFinishedPanel.h"
#include "game/level/MoveDataUI.h"
#include "game/level/MoveSelectPanel.h"
#include "game/level/RewardUI.h"
#include "game/meta/TalentTreeStats.h"
#include "game/player/DamageableManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAutoMovement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace leveltest {

/// Completes its floor a fixed time after each activation and notes when the activations came.
class FloorCompleter : public engine::Behaviour {
public:
    /// Seconds from activation to completion (negative: never completes by itself).
    float completeAfter = 0.5f;
    /// Game times of the activations.
    std::vector<float> activations;

    void Awake() override {
        floor_ = gameObject()->GetComponent<BuildingFloor>();
        if (floor_) floor_->BuildingActivateEvent.Add(this, &FloorCompleter::OnActivated);
    }
    void OnDestroy() override {
        if (floor_) floor_->BuildingActivateEvent.Remove(this, &FloorCompleter::OnActivated);
    }

private:
    void OnActivated() {
        activations.push_back(engine::Time::time());
        if (completeAfter < 0) return;
        engine::Ref<BuildingFloor> floor = floor_;
        Invoke(
            [floor] {
                if (floor) floor->FloorComplete();
            },
            completeAfter);
    }
    engine::Ref<BuildingFloor> floor_;
};

/// Seconds each stand-in floor takes to clear after its activation (set by a test before the build).
inline float gCompleteAfter = 0.5f;

/// The stand-in floor: 4 units tall, elevator at x = 3 with its stand point 1 unit behind it.
inline const engine::Prefab<BuildingFloor> kTestFloor("TestFloor", [] {
    auto* root = engine::GameObject::Create("Floor");
    auto* floor = root->AddComponent<BuildingFloor>();
    auto* top = engine::GameObject::Create("TopPoint", root->transform());
    top->transform()->SetLocalPosition({0, 4, 0});
    floor->topPoint = top->transform();
    auto* cover =
        engine::GameObject::Create("Cover", root->transform())->AddComponent<engine::MeshRenderer>();
    cover->material()->color = engine::Color(0.2f, 0.4f, 0.6f, 1);
    floor->buildingCover = cover;
    floor->txtFloorIndex =
        engine::GameObject::Create("Number", root->transform())->AddComponent<engine::TextLabel3D>();
    auto* lift = engine::GameObject::Create("Elevator", root->transform());
    lift->transform()->SetLocalPosition({3, 0, 0});
    auto* elevator = lift->AddComponent<Elevator>();
    auto* stand = engine::GameObject::Create("StandPoint", lift->transform());
    stand->transform()->SetLocalPosition({0, 0, 1});
    elevator->standPoint = stand->transform();
    floor->elevator = elevator;
    root->AddComponent<FloorCompleter>()->completeAfter = gCompleteAfter;
    return floor;
});

/// A move that does nothing but wait; the offer's moves are built from it.
inline const engine::Prefab<Attack> kIdleMove("TestIdleMove", [] {
    auto* move = engine::GameObject::Create("IdleMove")->AddComponent<Attack>();
    content::RegisterGameIcons();
    move->defaultActiveIcon = engine::SpriteLibrary::Find("fist");
    return move;
});

} // namespace leveltest

/// A test world with the level's assets and helpers that build the pieces of a level scene.
struct LevelFixture : ::testing::Test {
    engine::testing::World world;
    ChapterData* chapter = nullptr;
    CurrentChapterData* current = nullptr;
    GameStats* stats = nullptr;
    CoinAResource* coins = nullptr;
    TalentTreeStats* talents = nullptr;
    std::shared_ptr<CapturingAnalyticsSdk> sdk = std::make_shared<CapturingAnalyticsSdk>();

    void SetUp() override {
        engine::AssetDatabase::Clear();
        chapter = engine::AssetDatabase::Create<ChapterData>("TestChapter");
        chapter->chapterName = "Tower";
        chapter->floorCount = 3;
        chapter->chapterMaxReward = 100;
        chapter->enemyHealth = 40;
        chapter->enemyDamage = 4;
        current = engine::AssetDatabase::Create<CurrentChapterData>("CurrentChapterData");
        current->chapterData = chapter;
        stats = engine::AssetDatabase::Create<GameStats>("GameStats");
        coins = engine::AssetDatabase::Create<CoinAResource>("Coins");
        coins->prefKey = "Coin";
        talents = engine::AssetDatabase::Create<TalentTreeStats>("TalentTreeStats");
        talents->prefKey = "Talent";
        AnalyticsSdk::Install(sdk);
        GameUIPanelsManager::OnAnyPanelShow.Clear();
        GameUIPanelsManager::OnAllPanelsHide.Clear();
        leveltest::gCompleteAfter = 0.5f;
    }
    void TearDown() override {
        world.runtime().DestroyAll();
        AnalyticsSdk::Install(nullptr);
        engine::AssetDatabase::Clear();
    }

    /// The level scene's counters: their assets (stored as "KillCounter" and "LoseCounter") and their
    /// manager in the scene.
    ADataManager* AddCounters() {
        engine::BuildScope scope;
        auto* manager = engine::GameObject::Create("ADataManager")->AddComponent<ADataManager>();
        manager->killCounter = engine::AssetDatabase::Create<KillCounter>("KillCounter");
        manager->killCounter->prefKey = "KillCounter";
        manager->loseCounter = engine::AssetDatabase::Create<LoseCounter>("LoseCounter");
        manager->loseCounter->prefKey = "LoseCounter";
        return manager;
    }

    /// Seconds of game time since the world started.
    static float Now() { return engine::Time::time(); }

    /// The fighter's hub and movement.
    struct Fighter {
        Player* player = nullptr;
        PlayerAutoMovement* movement = nullptr;
        PlayerAttacker* attacker = nullptr;
    };
    /// The registry and a fighter (with an attacker that takes the offered moves) at a position.
    Fighter AddFighter(engine::Vector3 at = {0, 0, 0}) {
        engine::BuildScope scope;
        engine::GameObject::Create("DamageableManager")->AddComponent<DamageableManager>();
        Fighter f;
        auto* go = engine::GameObject::Create("Fighter");
        go->tag = "Player";
        go->transform()->SetPosition(at);
        f.player = go->AddComponent<Player>();
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        f.movement = go->AddComponent<PlayerAutoMovement>();
        f.movement->player = f.player;
        f.movement->body = body;
        f.movement->moveSpeed = 10;
        f.attacker = go->AddComponent<PlayerAttacker>();
        f.attacker->loadUI = false;
        f.attacker->attackParent = go->transform();
        return f;
    }

    /// Move data assets made in code, all playing the idle move.
    std::vector<AttackData*> MakeMoves(const std::vector<std::string>& names) {
        std::vector<AttackData*> out;
        for (const auto& n : names) {
            auto* data = engine::AssetDatabase::Create<AttackData>("Move" + n);
            data->MoveName = n;
            data->Attack = &leveltest::kIdleMove;
            out.push_back(data);
        }
        return out;
    }

    /// The move offer with the given number of slots (each a header text and an icon).
    MoveSelectPanel* AddMovePanel(const std::vector<AttackData*>& pool, int slots, int maxSkillSelect) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("MoveSelectPanel");
        auto* panel = go->AddComponent<MoveSelectPanel>();
        panel->content = engine::GameObject::Create("Content", go->transform());
        panel->content->SetActive(false);
        panel->attackData = pool;
        panel->maxSkillSelect = maxSkillSelect;
        for (int i = 0; i < slots; ++i) {
            auto* slotGo =
                engine::GameObject::Create("Slot" + std::to_string(i), panel->content->transform());
            auto* slot = slotGo->AddComponent<MoveDataUI>();
            slot->txtHeader =
                engine::GameObject::Create("Header", slotGo->transform())->AddComponent<engine::Text>();
            slot->icon =
                engine::GameObject::Create("Icon", slotGo->transform())->AddComponent<engine::Image>();
            panel->movesDataUI.emplace_back(slot);
        }
        return panel;
    }

    /// The end-of-level panel wired to the fixture's assets, with its two views and a reward line template.
    struct FinishPanel {
        GameFinishedPanel* panel = nullptr;
        engine::GameObject* victory = nullptr;
        engine::GameObject* defeat = nullptr;
        engine::Transform* rewards = nullptr;
    };
    FinishPanel AddFinishPanel() {
        engine::BuildScope scope;
        FinishPanel p;
        auto* go = engine::GameObject::Create("GameFinishedPanel");
        p.panel = go->AddComponent<GameFinishedPanel>();
        p.panel->content = engine::GameObject::Create("Content", go->transform());
        p.victory = engine::GameObject::Create("Victory", p.panel->content->transform());
        p.defeat = engine::GameObject::Create("Defeat", p.panel->content->transform());
        p.rewards = engine::GameObject::Create("Rewards", p.panel->content->transform())->transform();
        p.panel->content->SetActive(false);
        p.panel->victoryPanel = p.victory;
        p.panel->defeatPanel = p.defeat;
        p.panel->currentChapterData = current;
        p.panel->talentTreeStats = talents;
        p.panel->gameStats = stats;
        p.panel->baseResource = coins;
        p.panel->rewardParent = p.rewards;
        p.panel->rewardUIPrefab = &kRewardLine;
        engine::GameObject::Create("AAnalytics")->AddComponent<AAnalytics>();
        return p;
    }

    /// The building with the stand-in floor and an elevator manager.
    BuildingManager* AddBuilding(float floorActivationDelay = 1, float waitBeforeElevator = 1,
                                 float skillSelectDelay = 1) {
        engine::BuildScope scope;
        auto* rides = engine::GameObject::Create("ElevatorManager")->AddComponent<ElevatorManager>();
        auto* building = engine::GameObject::Create("BuildingManager")->AddComponent<BuildingManager>();
        building->currentChapterData = current;
        building->floorPrefab = &leveltest::kTestFloor;
        building->elevatorManager = rides;
        building->floorActivationDelay = floorActivationDelay;
        building->waitBeforeElevator = waitBeforeElevator;
        building->skillSelectDelay = skillSelectDelay;
        return building;
    }

    /// The stand-in floor's completer on a built floor.
    static leveltest::FloorCompleter* CompleterOf(const BuildingFloor* floor) {
        return floor->gameObject()->GetComponent<leveltest::FloorCompleter>();
    }

    /// One reward line: an icon and a text.
    static inline const engine::Prefab<RewardUI> kRewardLine{
        "TestRewardLine", [] {
            auto* go = engine::GameObject::Create("RewardLine");
            auto* line = go->AddComponent<RewardUI>();
            line->icon = go->AddComponent<engine::Image>();
            line->txtValue =
                engine::GameObject::Create("Value", go->transform())->AddComponent<engine::Text>();
            return line;
        }};
};
