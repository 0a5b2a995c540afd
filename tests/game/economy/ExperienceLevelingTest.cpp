/*
 * Checks the path from a kill to a level: a kill earns experience, scaled by the level's
 * multiplier, and full portions of experience are turned into levels until the cap. The first test
 * calls the feed directly, the second lets enemies die in a registry that a component watches, and
 * the third adds a bag of lucky kills that pay double. The fixture's small numbers, 2 experience a
 * kill and 5 a level, let each step be worked out by hand.
 */
#include "game/economy/ExperienceLeveling.h"
#include "engine/core/AssetDatabase.h"
#include "engine/testing/World.h"
#include "game/economy/AResource.h"
#include "game/economy/ChanceManager.h"
#include "game/economy/KillExperience.h"
#include "game/economy/LevelingSystem.h"
#include "tests/game/player/FightFixture.h"

#include <gtest/gtest.h>

using Vantor::LevelingSystem::LevelingSystem;

namespace {
struct ExperienceLevelingTest : FightFixture {
    LevelingSystem* leveling = nullptr;
    XpAResource* xp = nullptr;
    ExperienceLeveling* feed = nullptr;
    void SetUp() override {
        // This override replaces the base SetUp, so that one has to be called by hand, and first,
        // before anything here is created.
        FightFixture::SetUp();
        leveling = engine::AssetDatabase::Create<LevelingSystem>("FighterLeveling");
        leveling->prefKey = "Fighter";
        leveling->maxLevelNumber = 2;
        leveling->maxMultiplier = 1;
        leveling->prestigeMultiplier = 0.5f;
        leveling->upgradeGrowthCurve = engine::AnimationCurve::Linear(0, 1, 1, 2);
        xp = engine::AssetDatabase::Create<XpAResource>("Experience");
        xp->prefKey = "Experience";
        feed = engine::AssetDatabase::Create<ExperienceLeveling>("ExperienceLeveling");
        feed->leveling = leveling;
        feed->experience = xp;
        feed->experiencePerKill = 2;
        feed->experiencePerLevel = 5;
    }
};
} // namespace

TEST_F(ExperienceLevelingTest, KillsEarnExperienceScaledByTheLevelAndEveryFiveMakeALevelUpToTheCap) {
    struct Step {
        int level;
        float experience, progress;
    };
    // Multipliers: 1 at level 0, 1.5 at level 1, 2 at the cap (level 2).
    const Step steps[] = {
        {0, 2, 0.4f}, {0, 4, 0.8f}, {1, 1, 0.2f}, {1, 4, 0.8f}, {2, 2, 1}, {2, 6, 1}, {2, 10, 1},
    };
    for (const Step& s : steps) {
        feed->AddKill();
        EXPECT_EQ(leveling->LevelNumber(), s.level);
        EXPECT_FLOAT_EQ(xp->Value(), s.experience);
        EXPECT_FLOAT_EQ(feed->LevelProgress(), s.progress);
    }
    // A prestige starts the levels again; the experience kept at the cap turns into levels.
    leveling->Prestige();
    // The 10 kept points buy two levels at 5 each, so the cap is reached again with nothing left
    // over.
    feed->ConvertExperience();
    EXPECT_EQ(leveling->LevelNumber(), 2);
    EXPECT_FLOAT_EQ(xp->Value(), 0);
    EXPECT_FLOAT_EQ(leveling->GetUpgradeMultiplier(), 0.5f + 2) << "one prestige at the cap";
}

TEST_F(ExperienceLevelingTest, EveryEnemyThatLeavesTheRegistryPaysAndTheFighterDoesNot) {
    AddRegistry();
    auto* pay = world.Create("Pay")->AddComponent<KillExperience>();
    pay->registry = registry;
    pay->leveling = feed;
    Player* hero = MakeBarePlayer();
    Foe a = MakeEnemy({3, 0, 0}, 10);
    Foe b = MakeEnemy({5, 0, 0}, 10);
    // One frame lets the paying component and the enemies start before the first blow falls.
    world.Step();
    a.enemy->TakeDamage(DamagePack(10, hero));
    // No step lies between the blow and this check: the pay arrives within the call that kills.
    EXPECT_FLOAT_EQ(xp->Value(), 2);
    b.enemy->TakeDamage(DamagePack(10, hero));
    EXPECT_EQ(leveling->LevelNumber(), 0);
    EXPECT_FLOAT_EQ(xp->Value(), 4);
    // The fighter leaves as well, but the 4 must not move.
    hero->DestroyDamageable(nullptr);
    EXPECT_FLOAT_EQ(xp->Value(), 4);
}

TEST_F(ExperienceLevelingTest, ExactlyTheBagsShareOfKillsPaysDouble) {
    feed->leveling = nullptr; // a multiplier of 1 and no levels: the experience only adds up
    auto* lucky = engine::AssetDatabase::Create<ChanceManager>("LuckyKills");
    lucky->chance = 20;
    feed->luckyKills = lucky;
    int luckyKills = 0;
    // A hundred kills use up exactly one bag, which makes the count of 20 certain rather than
    // likely.
    for (int kill = 0; kill < 100; ++kill)
        luckyKills += feed->AddKill() ? 1 : 0;
    EXPECT_EQ(luckyKills, 20);
    // 80 plain kills at 2 and 20 lucky ones at 4 make 240.
    EXPECT_FLOAT_EQ(xp->Value(), 2 * (100 + 20)) << "two experience a kill, twice over on the lucky ones";
}
