/*
 * Checks the registry that keeps fighters in one list per type, and the order in which a dying
 * fighter leaves it. The shared fixture supplies the world, the registry and makers for enemies
 * and a bare player. Fighters add themselves on their first frame, so tests that step the world
 * rely on that path, while those that do not step fill the list by hand.
 */
#include "tests/game/player/FightFixture.h"

#include <string>
#include <vector>

// The shared fixture, named after what this file tests.
struct DamageableManagerTest : FightFixture {};

TEST_F(DamageableManagerTest, RegistryHandsOutTheLiveListAndReportsWhetherItHoldsAnyone) {
    AddRegistry();
    const DamageableList* list = nullptr;
    EXPECT_FALSE(registry->HaveDamageable("Enemy", list));
    // A type nobody has registered still yields a list to read, not null.
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty());

    auto a = MakeEnemy({5, 0, 0});
    world.Step(); // registers on its first frame
    ASSERT_TRUE(registry->HaveDamageable("Enemy", list));
    ASSERT_EQ(list->size(), 1u);
    const DamageableList* live = list;

    a.enemy->DestroyDamageable(nullptr);
    EXPECT_FALSE(registry->HaveDamageable("Enemy", list));
    EXPECT_EQ(list, live) << "after the last death the same (now empty) live list is handed back";
    EXPECT_TRUE(list->empty());
}

TEST_F(DamageableManagerTest, DuplicatesAreKeptAndOneRemovalTakesOneEntry) {
    AddRegistry();
    auto a = MakeEnemy({5, 0, 0});
    auto b = MakeEnemy({6, 0, 0});
    // No frame has been stepped, so the list holds just the three entries added by hand. Removal
    // takes the first match: a, b, a becomes b, a.
    registry->AddDamageble(a.enemy);
    registry->AddDamageble(b.enemy);
    registry->AddDamageble(a.enemy);
    const DamageableList* list = nullptr;
    registry->HaveDamageable("Enemy", list);
    ASSERT_EQ(list->size(), 3u);
    registry->RemoveDamageble(a.enemy);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].get(), b.enemy);
    EXPECT_EQ((*list)[1].get(), a.enemy);
}

TEST_F(DamageableManagerTest, RegistryEventsComeAfterTheChangeAndOnlyForKnownTypes) {
    AddRegistry();
    auto a = MakeEnemy({5, 0, 0});
    std::vector<std::string> seen;
    // The handlers ask the registry again from inside the event, so the recorded size shows
    // whether the list had already changed by then.
    registry->AddDamageableEvent.Add([&](IDamageable* d) {
        const DamageableList* list = nullptr;
        seen.push_back("add listed=" +
                       std::to_string(registry->HaveDamageable(d->Type(), list) ? list->size() : 0));
    });
    registry->RemoveDamageableEvent.Add([&](IDamageable* d) {
        const DamageableList* list = nullptr;
        registry->HaveDamageable(d->Type(), list);
        seen.push_back("remove listed=" + std::to_string(list->size()));
    });

    Player* p = MakeBarePlayer();
    registry->RemoveDamageble(p); // "Player" never registered: nothing changes, nothing is raised
    registry->AddDamageble(a.enemy);
    registry->RemoveDamageble(a.enemy);
    registry->RemoveDamageble(a.enemy); // not listed any more: raised all the same
    EXPECT_EQ(seen, (std::vector<std::string>{"add listed=1", "remove listed=0", "remove listed=0"}));
}

TEST_F(DamageableManagerTest, FighterLeavesTheRegistryBeforeItsDestroyEventAndIsGoneAfterwards) {
    AddRegistry();
    Player* p = MakeBarePlayer();
    world.Step();
    EXPECT_EQ(Player::Instance(), p);
    bool listedDuringEvent = true;
    int raised = 0;
    p->DamageableDestroyEvent().Add([&](IDamageable* dead, IDamageable* killer) {
        ++raised;
        EXPECT_EQ(dead, p);
        EXPECT_EQ(killer, nullptr);
        const DamageableList* list = nullptr;
        // Asked while the event is being raised; false means the player had already left the list.
        listedDuringEvent = registry->HaveDamageable("Player", list);
    });
    int hits = 0;
    p->TakeDamageEvent.Add([&](const DamagePack&) { ++hits; });

    // This hit lands before the death and is the one counted; the later one is dropped.
    p->TakeDamage(DamagePack(5, nullptr));
    p->DestroyDamageable(nullptr);
    p->DestroyDamageable(nullptr);         // a second death in the same frame changes nothing
    p->TakeDamage(DamagePack(5, nullptr)); // an inactive fighter drops hits
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(listedDuringEvent);
    EXPECT_TRUE(p->IsDead());
    EXPECT_FALSE(p->IsActiveFighter());
    EXPECT_EQ(hits, 1);
    // The instance is checked a frame later, once the destroyed player is gone.
    world.Step();
    EXPECT_EQ(Player::Instance(), nullptr);
}

TEST_F(DamageableManagerTest, RegistryForgetsDamageablesTornDownWithoutLeaving) {
    AddRegistry();
    auto a = MakeEnemy({5, 0, 0});
    auto b = MakeEnemy({6, 0, 0});
    world.Step();
    // Destroys the object directly, without DestroyDamageable, so the enemy never announces its
    // death. Its entry must not linger: once b is removed too, the list has to be empty.
    engine::Destroy(a.enemy->gameObject());
    world.Step();
    const DamageableList* list = nullptr;
    ASSERT_TRUE(registry->HaveDamageable("Enemy", list));
    registry->RemoveDamageble(b.enemy);
    EXPECT_FALSE(registry->HaveDamageable("Enemy", list));
    EXPECT_TRUE(list->empty());
}
