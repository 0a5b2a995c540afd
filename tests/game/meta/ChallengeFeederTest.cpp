/*
 * Feeds challenge counters from real game events: kills from the damageable registry, plays, wins
 * and coins from the finish panel, and talent entries from a stored level. The feeders are given
 * their challenges first and need one frame to start before anything is counted. The cases that
 * must not count sit next to those that must, so each total also proves what was left out.
 */
#include "game/meta/ChallengeFeeder.h"
#include "tests/game/level/LevelFixture.h"

#include "engine/core/PlayerPrefs.h"
#include "game/meta/ChallengeData.h"
#include "game/player/DamageableManager.h"
#include "game/player/IDamageable.h"

#include <gtest/gtest.h>

using Vantor::ChallengeSystem::ChallengeData;

namespace {

// The smallest damageable: a type and a dead flag.
class Foe : public engine::Component, public IDamageable {
public:
    std::string type = "Enemy";
    bool dead = false;
    DamageableDestroyCallbacks events;
    engine::Transform* Transform() const override { return transform(); }
    engine::GameObject* SceneObject() const override { return gameObject(); }
    DamageableDestroyCallbacks& DamageableDestroyEvent() override { return events; }
    void SetDamageableDestroyEvent(const DamageableDestroyCallbacks& c) override { events = c; }
    std::string Type() const override { return type; }
    bool IsDead() const override { return dead; }
    void SetIsDead(bool v) override { dead = v; }
    void TakeDamage(const DamagePack&) override {}
    // The dead flag is set before the foe leaves the registry. Removal alone does not count as a
    // kill, so the other order would look like an enemy leaving alive.
    void DestroyDamageable(IDamageable*) override {
        dead = true;
        DamageableManager::Instance()->RemoveDamageble(this);
    }
};

struct ChallengeFeederTest : LevelFixture {
    // Uses the name as the storage key too, so every challenge counts apart. The target of 1000 is
    // far above any amount these tests reach.
    ChallengeData* Challenge(const char* name) {
        auto* c = engine::AssetDatabase::Create<ChallengeData>(name);
        c->prefKey = name;
        Vantor::ChallengeSystem::ChallengeRewardPack step;
        step.maxAmount = 1000;
        c->steps = {step};
        return c;
    }
};

} // namespace

TEST_F(ChallengeFeederTest, CountsKillsPlaysWinsAndTheLevelPayoutOnly) {
    FinishPanel finish = AddFinishPanel();
    auto* registry = world.Create("DamageableManager")->AddComponent<DamageableManager>();
    auto* feeder = world.Create("Feed")->AddComponent<ChallengeFeeder>();
    feeder->kills = Challenge("Kills");
    feeder->levelsWon = Challenge("Wins");
    feeder->levelsPlayed = Challenge("Plays");
    feeder->coinsEarned = Challenge("CoinsEarned");
    world.Step();

    std::vector<Foe*> foes;
    // Two enemies and one fighter give three ways out: an enemy that dies, a fighter that dies and
    // an enemy that is removed alive. Just the first may count.
    for (const char* type : {"Enemy", "Enemy", "Player"}) {
        Foe* foe = world.Create(type)->AddComponent<Foe>();
        foe->type = type;
        registry->AddDamageble(foe);
        foes.push_back(foe);
    }
    foes[0]->DestroyDamageable(nullptr);
    foes[2]->DestroyDamageable(nullptr); // the fighter going down is no kill
    registry->RemoveDamageble(foes[1]);  // an enemy leaving alive is no kill either
    EXPECT_EQ(feeder->kills->CurrentAmount(), 1);

    // The balance jumps to 500 before the level ends, yet 100 is counted. The feeder must
    // therefore take the level's payout and not the balance or its change.
    coins->SetValue(500); // a claim elsewhere is not a level payout
    finish.panel->GameFinished(GameFinishedPanel::Won);
    EXPECT_EQ(feeder->levelsPlayed->CurrentAmount(), 1);
    EXPECT_EQ(feeder->levelsWon->CurrentAmount(), 1);
    EXPECT_EQ(feeder->coinsEarned->CurrentAmount(), 100) << "the chapter's reward";
    // A second result on the same panel is ignored, so the number of plays stays at 1.
    finish.panel->GameFinished(GameFinishedPanel::Lost); // the result is decided once
    EXPECT_EQ(feeder->levelsPlayed->CurrentAmount(), 1);
}

TEST_F(ChallengeFeederTest, TalentEntriesBoughtCountOnceFromTheFirstLook) {
    ChallengeData* talentsBought = Challenge("Talents");
    // The level is stored before the feeder's first frame, which makes 4 its starting point.
    engine::PlayerPrefs::SetInt("talentTreeLevel", 4); // bought before: not counted
    auto* feed = world.Create("TalentFeed")->AddComponent<TalentChallengeFeeder>();
    feed->talentEntries = talentsBought;
    world.Step();
    EXPECT_EQ(talentsBought->CurrentAmount(), 0);
    engine::PlayerPrefs::SetInt("talentTreeLevel", 6);
    // 6 - 4 = 2 new entries. The second frame shows that the same rise is not added again.
    world.Step(2);
    EXPECT_EQ(talentsBought->CurrentAmount(), 2);
    // A fall subtracts nothing and becomes the new starting point. The frame in between lets the
    // feeder see the 0, so the later 1 adds one entry and the total is 2 + 1 = 3.
    engine::PlayerPrefs::SetInt("talentTreeLevel", 0); // a reset tree
    world.Step();
    engine::PlayerPrefs::SetInt("talentTreeLevel", 1);
    world.Step();
    EXPECT_EQ(talentsBought->CurrentAmount(), 3);
}
