/*
 * Drives a floor's spawner from activation to completion: enemies come one by one at the spawn
 * interval from the point farthest from the fighter, and the floor reports completion through its
 * callback once the full count has been created and killed. The fixture wires floor, spawner and
 * points together, and a world step has to come between Build and Activate. The tests also cover
 * scaling by earlier wins, the fighter's death, the choice of enemy kind and floors that have
 * nothing to spawn.
 */
#include "tests/game/level/LevelFixture.h"

#include "engine/core/Transform.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/FloorEnemySpawner.h"

#include <string>
#include <vector>

using engine::Vector3;

namespace {

// The grunt carries an EnemyHealth so that a test can see the scaled health arrive there. The
// brute does without one and is told apart by its object name.
const engine::Prefab<Enemy> kGrunt("TestGrunt", [] {
    auto* go = engine::GameObject::Create("Grunt");
    go->tag = "Enemy";
    auto* enemy = go->AddComponent<Enemy>();
    auto* health = go->AddComponent<EnemyHealth>();
    health->enemy = enemy;
    return enemy;
});
const engine::Prefab<Enemy> kBrute("TestBrute", [] {
    auto* go = engine::GameObject::Create("Brute");
    go->tag = "Enemy";
    return go->AddComponent<Enemy>();
});

// Counts how often the floor's completion callback runs, so that the tests notice a second
// completion as well as a missing one.
struct FloorEnemySpawnerTest : LevelFixture {
    Fighter fighter;
    BuildingFloor* floor = nullptr;
    FloorEnemySpawner* spawner = nullptr;
    int completions = 0;

    /// A floor with a spawner and spawn points at the given x positions.
    void Build(int count, float rate, std::vector<float> pointsX, Vector3 fighterAt = {0, 0, 0}) {
        fighter = AddFighter(fighterAt);
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Floor");
        floor = go->AddComponent<BuildingFloor>();
        spawner = go->AddComponent<FloorEnemySpawner>();
        // The spawner reaches the chapter through this reference, which is how the win count and
        // the enemy list set on the chapter by a test take effect.
        spawner->currentChapterData = current;
        spawner->buildingFloor = floor;
        spawner->enemiesPrefabs = {&kGrunt};
        spawner->spawnCount = count;
        spawner->spawnRate = rate;
        for (size_t i = 0; i < pointsX.size(); ++i) {
            auto* p = engine::GameObject::Create("Spawn" + std::to_string(i), go->transform());
            p->transform()->SetPosition({pointsX[i], 0, 0});
            spawner->spawnPoints.emplace_back(p->transform());
        }
    }
    void Activate() {
        floor->ActivateFloor([this] { ++completions; });
    }
    std::vector<Enemy*> Enemies() const { return engine::FindObjectsOfType<Enemy>(); }
};

// With a count of 3 and a rate of 1 s, enemies come at 0 s, 1 s and 2 s. Killing each one before
// the next arrives brings the alive count to 0 twice while the floor is unfinished.
TEST_F(FloorEnemySpawnerTest, TheFloorCompletesOnlyWhenTheLastCreatedEnemyDies) {
    ADataManager* counters = AddCounters();
    Build(3, 1.0f, {6});
    world.Step();
    Activate();
    ASSERT_EQ(Enemies().size(), 1u) << "the first enemy comes at once";
    Enemies()[0]->DestroyDamageable(fighter.player);
    world.StepSeconds(1.0f);
    ASSERT_EQ(spawner->SpawnedCount(), 2);
    // Dead enemies are still found by the search, so index 1 is the second one created and not the
    // next one alive.
    Enemies()[1]->DestroyDamageable(fighter.player);
    EXPECT_EQ(completions, 0) << "two dead, but the third is still to come";
    // Nobody is alive here, yet the floor is open. Completion depends on the number spawned as
    // well as on the number alive.
    EXPECT_EQ(spawner->AliveCount(), 0);
    world.StepSeconds(1.0f);
    ASSERT_EQ(spawner->SpawnedCount(), 3);
    EXPECT_EQ(completions, 0);
    // A death without a killer still completes the floor, and it is included in the kill counter
    // of 3 below.
    Enemies()[2]->DestroyDamageable(nullptr);
    EXPECT_EQ(completions, 1) << "completed within the fatal hit";
    EXPECT_FLOAT_EQ(counters->killCounter->Value(), 3);
    EXPECT_FLOAT_EQ(counters->killCounter->LocalValue(), 3);
    world.StepSeconds(3);
    EXPECT_EQ(spawner->SpawnedCount(), 3) << "no more enemies";
}

// The second enemy comes at 5 s and is followed by another 5 s pause. Completion is tied to the
// death and must not wait for the spawning routine to end.
TEST_F(FloorEnemySpawnerTest, KillingTheLastEnemyDuringItsPauseCompletesAtOnce) {
    Build(2, 5.0f, {6});
    world.Step();
    Activate();
    world.StepSeconds(5.0f);
    ASSERT_EQ(Enemies().size(), 2u);
    Enemies()[0]->DestroyDamageable(fighter.player);
    EXPECT_EQ(completions, 0);
    Enemies()[1]->DestroyDamageable(fighter.player);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(spawner->IsSpawning()) << "still in the pause after the last enemy";
    Enemies()[1]->DestroyDamageable(fighter.player);
    EXPECT_EQ(completions, 1) << "a dead enemy dies once";
}

// The factor is 1 + 0.1 × wins, so 5 wins give 1.5. The expected 60 health and 6 damage are then
// 40 and 4 before scaling.
TEST_F(FloorEnemySpawnerTest, EachEarlierWinAddsATenthToHealthAndDamage) {
    struct Case {
        int wins;
        float factor;
    };
    for (const Case c : {Case{0, 1.0f}, Case{1, 1.1f}, Case{5, 1.5f}, Case{10, 2.0f}}) {
        EXPECT_FLOAT_EQ(FloorEnemySpawner::Progress(c.wins), c.factor);
    }
    chapter->SetWinCount(5);
    Build(2, 0.1f, {6});
    world.Step();
    Activate();
    world.StepSeconds(0.2f);
    ASSERT_EQ(Enemies().size(), 2u);
    for (Enemy* e : Enemies()) {
        // The flag marks an enemy whose values were set by the floor. Those from the free-running
        // EnemySpawner leave it false.
        EXPECT_TRUE(e->IsLoaded);
        EXPECT_FLOAT_EQ(e->BaseHealth, 60);
        EXPECT_FLOAT_EQ(e->BaseDamage, 6);
    }
    world.Step();
    EXPECT_FLOAT_EQ(Enemies()[0]->gameObject()->GetComponent<EnemyHealth>()->CurrentHealth(), 60)
        << "the values are in place before the enemy's first frame";
}

TEST_F(FloorEnemySpawnerTest, EnemiesComeFromTheFarthestPointTheEarlierOneOnTies) {
    auto points = [](std::vector<Vector3> at) {
        std::vector<engine::Ref<engine::Transform>> out;
        for (Vector3 p : at) {
            auto* go = engine::GameObject::Create("P");
            go->transform()->SetPosition(p);
            out.emplace_back(go->transform());
        }
        return out;
    };
    // The first two points are both 5 away, so a later point has to be strictly farther to replace
    // an earlier one.
    const auto tie = points({{-5, 0, 0}, {5, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(FloorEnemySpawner::FarthestPoint(tie, {0, 0, 0}), tie[0].get());
    // From x = 0 the points at 7 and -7 tie, and index 2 wins by coming first. From x = 6 the
    // point at -7 is 13 away, ahead of -5 at 11.
    const auto spread = points({{-5, 0, 0}, {1, 0, 0}, {7, 0, 0}, {-7, 0, 0}});
    EXPECT_EQ(FloorEnemySpawner::FarthestPoint(spread, {0, 0, 0}), spread[2].get());
    EXPECT_EQ(FloorEnemySpawner::FarthestPoint(spread, {6, 0, 0}), spread[3].get());
    // The second point is at distance 5, from 3 up and 4 deep, against 4 for the first. Comparing
    // x alone would pick the wrong one.
    const auto deep = points({{4, 0, 0}, {0, 3, 4}});
    EXPECT_EQ(FloorEnemySpawner::FarthestPoint(deep, {0, 0, 0}), deep[1].get()) << "straight 3-D distances";
    EXPECT_EQ(FloorEnemySpawner::FarthestPoint({}, {0, 0, 0}), nullptr);

    // The fighter at the far end: enemies appear at the other end.
    Build(1, 1.0f, {-6, 6}, {5, 0, 0});
    world.Step();
    Activate();
    ASSERT_EQ(Enemies().size(), 1u);
    // From x = 5 the point at -6 is 11 away and the one at 6 just 1.
    EXPECT_EQ(Enemies()[0]->transform()->position(), Vector3(-6, 0, 0));
}

TEST_F(FloorEnemySpawnerTest, TheFightersDeathStopsTheSpawningAndTheFloorNeverCompletes) {
    Build(4, 1.0f, {6});
    world.Step();
    Activate();
    world.StepSeconds(1.0f);
    ASSERT_EQ(spawner->SpawnedCount(), 2);
    // The fighter dies after the second of four enemies. The remaining two must not come, and
    // killing those already there must not complete the floor.
    fighter.player->DestroyDamageable(Enemies()[0]);
    world.StepSeconds(4);
    EXPECT_EQ(spawner->SpawnedCount(), 2) << "no enemy after the fighter's death";
    EXPECT_EQ(Enemies().size(), 2u) << "the ones already there stay";
    for (Enemy* e : Enemies())
        e->DestroyDamageable(nullptr);
    EXPECT_EQ(completions, 0);
}

TEST_F(FloorEnemySpawnerTest, TheKindIsPickedAtRandomFromTheTemplates) {
    Build(40, 0.0f, {6});
    spawner->enemiesPrefabs = {&kGrunt, &kBrute};
    world.Step();
    Activate();
    // A rate of 0 still spreads the enemies over frames, so 40 of them get 45 steps.
    world.Step(45);
    int grunts = 0, brutes = 0;
    for (Enemy* e : Enemies())
        (e->gameObject()->name == "Grunt" ? grunts : brutes) += 1;
    EXPECT_EQ(grunts + brutes, 40);
    // With an even pick, one kind stays at five or fewer out of 40 about once in 700,000 runs.
    EXPECT_GT(grunts, 5);
    EXPECT_GT(brutes, 5);
}

// Such a floor completes inside Activate. Without that the level would wait forever for a kill
// that cannot happen.
TEST_F(FloorEnemySpawnerTest, AFloorWithoutEnemiesIsReportedAndCountsAsCleared) {
    struct Case {
        int count;
        bool templates;
        const char* message;
    };
    for (const Case c : {Case{0, true, "spawn count below 1"}, Case{3, false, "no enemy templates"}}) {
        // Each case builds a new floor in the same World, so the previous one and its count have
        // to go first.
        world.runtime().DestroyAll();
        completions = 0;
        Build(c.count, 1.0f, {6});
        if (!c.templates) spawner->enemiesPrefabs.clear();
        world.Step();
        // The message is logged during Activate, so the capture has to be in place before that
        // call.
        engine::Debug::Capture log;
        Activate();
        EXPECT_EQ(completions, 1) << c.message;
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_TRUE(Enemies().empty());
    }
}

} // namespace

TEST_F(FloorEnemySpawnerTest, AChaptersOwnEnemyListReplacesTheFloorsMix) {
    Build(12, 0.0f, {6});
    // This is set after Build and before Activate. The floor's own list still holds the grunt, so
    // seeing brutes alone proves that the chapter's list takes precedence.
    chapter->enemyKinds = {const_cast<engine::Prefab<Enemy>*>(&kBrute)};
    world.Step();
    Activate();
    world.Step(15);
    const std::vector<Enemy*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 12u);
    for (Enemy* e : enemies)
        EXPECT_EQ(e->gameObject()->name, "Brute") << "the floor's own grunts do not come";
}
