/*
 * Covers the two ways enemies enter a level without a floor: a spawner that sends timed groups
 * which grow from nothing to full size, and a pack that is placed in advance and sleeps until it
 * is activated. Time is advanced by hand, so the checks are placed between spawns, when a group is
 * complete and fully grown.
 */
#include "tests/game/level/LevelFixture.h"

#include "engine/core/Transform.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/EnemyPackHolder.h"
#include "game/enemies/EnemySpawner.h"

#include <map>
#include <set>
#include <vector>

using engine::Vector3;

namespace {

// The template is a function that builds a new object for each spawn. The walker has no movement
// or health component, so it stays where it was spawned and its position still shows the point it
// came from.
const engine::Prefab<Enemy> kWalker("TestWalker", [] {
    auto* go = engine::GameObject::Create("Walker");
    go->tag = "Enemy";
    return go->AddComponent<Enemy>();
});

using EnemySpawnerTest = LevelFixture;

TEST_F(EnemySpawnerTest, GroupsOfOneToThreeComeFromOnePointEachAndGrowIn) {
    AddFighter();
    EnemySpawner* spawner = nullptr;
    {
        engine::BuildScope scope;
        spawner = engine::GameObject::Create("Spawner")->AddComponent<EnemySpawner>();
        spawner->enemies = {&kWalker};
        spawner->startDelay = 1;
        spawner->spawnRate = 2;
        for (float x : {-8.0f, 8.0f}) {
            auto* p = engine::GameObject::Create("Point");
            p->transform()->SetPosition({x, 0, 0});
            spawner->spawnPoints.emplace_back(p->transform());
        }
    }
    world.StepSeconds(0.9f);
    EXPECT_TRUE(engine::FindObjectsOfType<Enemy>().empty()) << "nothing before the start delay";

    std::map<int, int> groupSizes;
    // Walkers are never killed here, so earlier groups are still found by the search. This set
    // separates the newcomers from them.
    std::set<Enemy*> seen;
    world.StepSeconds(0.6f); // groups start at 1 s, 3 s, 5 s ...; each is spawned and grown within 0.5 s
    // The looks fall at 1.5 s, 3.5 s, 5.5 s and so on, halfway after each group's start and well
    // before the next one. What is new since the last look is therefore exactly one group.
    for (int group = 0; group < 30; ++group) {
        std::vector<Enemy*> fresh;
        for (Enemy* e : engine::FindObjectsOfType<Enemy>())
            if (seen.insert(e).second) fresh.push_back(e);
        ASSERT_GE(fresh.size(), 1u);
        ASSERT_LE(fresh.size(), 3u);
        ++groupSizes[static_cast<int>(fresh.size())];
        for (Enemy* e : fresh) {
            EXPECT_EQ(e->transform()->position(), fresh[0]->transform()->position()) << "one point per group";
            EXPECT_EQ(e->transform()->localScale(), Vector3(1, 1, 1)) << "fully grown";
            EXPECT_FALSE(e->IsLoaded) << "free-running enemies keep their template's values";
        }
        world.StepSeconds(2.0f);
    }
    // If the three sizes are equally likely, thirty groups miss one of them about once in 64,000
    // runs.
    EXPECT_EQ(groupSizes.size(), 3u) << "groups of 1, 2 and 3 all happen";
}

TEST_F(EnemySpawnerTest, ANewEnemyGrowsFromNothingOverAShortMoment) {
    EnemySpawner* spawner = nullptr;
    {
        engine::BuildScope scope;
        spawner = engine::GameObject::Create("Spawner")->AddComponent<EnemySpawner>();
        spawner->enemies = {&kWalker};
        // The long interval keeps a second group from appearing while the first one grows.
        spawner->spawnRate = 100;
        auto* p = engine::GameObject::Create("Point");
        spawner->spawnPoints.emplace_back(p->transform());
    }
    world.Step(2); // start, then the first group comes after the zero delay
    std::vector<Enemy*> enemies = engine::FindObjectsOfType<Enemy>();
    ASSERT_FALSE(enemies.empty());
    const float first = enemies[0]->transform()->localScale().x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 0.5f);
    // A full grow time is added to the frames already spent growing, so the growth runs past its
    // end and the scale has to stop at exactly 1.
    world.StepSeconds(EnemySpawner::kGrowTime);
    EXPECT_FLOAT_EQ(enemies[0]->transform()->localScale().x, 1);
}

TEST_F(EnemySpawnerTest, APackStaysDormantUntilActivated) {
    AddFighter();
    EnemyPackHolder* holder = nullptr;
    Enemy* enemy = nullptr;
    EnemyMovement* movement = nullptr;
    {
        engine::BuildScope scope;
        holder = engine::GameObject::Create("Pack")->AddComponent<EnemyPackHolder>();
        auto* go = engine::GameObject::Create("Sleeper");
        go->tag = "Enemy";
        enemy = go->AddComponent<Enemy>();
        movement = go->AddComponent<EnemyMovement>();
        // The pack keeps enemies and movements in two separate lists, and both are filled by hand
        // here.
        movement->enemy = enemy;
        holder->enemies.emplace_back(enemy);
        holder->enemyMovements.emplace_back(movement);
    }
    world.Step(3);
    EXPECT_FALSE(enemy->enabled());
    EXPECT_FALSE(movement->enabled());
    const DamageableList* listed = nullptr;
    EXPECT_FALSE(DamageableManager::Instance()->HaveDamageable("Enemy", listed))
        << "a dormant enemy is not a target";
    holder->Activate();
    EXPECT_TRUE(enemy->enabled());
    EXPECT_TRUE(movement->enabled());
    // Activate switches the components on at once, but the enemy is looked up as a target after
    // one more step.
    world.Step();
    EXPECT_TRUE(DamageableManager::Instance()->HaveDamageable("Enemy", listed));
}

} // namespace
