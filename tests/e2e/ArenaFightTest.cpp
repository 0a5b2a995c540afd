// Whole fights in the practice arena, headless and seeded, with the game's own templates and data.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "content/scenes/ArenaScene.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/combat/ArenaReferee.h"
#include "game/combat/PlayerAttacker.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameFinishedPanel.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The end-of-level panel, noting every call it gets.
class CountingPanel : public GameFinishedPanel {
public:
    // The arena builds its panel through a factory callback, so the fixture hands over its list
    // through this static pointer; while it is null, calls are passed on unrecorded.
    static inline std::vector<int>* calls = nullptr;
    void GameFinished(int type) override {
        if (calls) calls->push_back(type);
        // The base behaviour still runs after the call is noted, so the tests can look at the real
        // victory and defeat panels as well as at the calls.
        GameFinishedPanel::GameFinished(type);
    }
};

struct ArenaFight : ::testing::Test {
    engine::testing::World world{{.seed = 20240611}};
    std::vector<std::string> lines;
    std::vector<int> panelCalls;
    ArenaReferee* referee = nullptr;

    void SetUp() override {
        content::RegisterFightContent();
        const auto loaded = content::LoadGameData();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        CountingPanel::calls = &panelCalls;
    }
    void TearDown() override {
        // The objects go while the fixture's lists still exist, because the report callback and
        // the panel write into them. Waiting for the destructor would be too late: members
        // declared after the world are destroyed before it.
        world.runtime().DestroyAll();
        CountingPanel::calls = nullptr;
        // The shared options hold a callback that captures this fixture, so they are replaced
        // before the fixture goes away.
        content::NextArena() = content::ArenaOptions{};
        engine::AssetDatabase::Clear();
    }
    // Overwrites any report or result panel factory the caller set, then stores the options before
    // the scene is loaded, since the scene is registered and loaded without being given them
    // directly.
    void Start(content::ArenaOptions options) {
        options.report = [this](const std::string& line) { lines.push_back(line); };
        options.addResultPanel = [](engine::GameObject& go) -> GameFinishedPanel* {
            return go.AddComponent<CountingPanel>();
        };
        content::NextArena() = options;
        content::RegisterArenaScene();
        ASSERT_TRUE(world.LoadScene("Arena"));
        referee = engine::FindObjectOfType<ArenaReferee>();
        ASSERT_NE(referee, nullptr);
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // A search for the prefix that may only match at position 0 tests the start of the line;
        // the result counts as 0 or 1, so a line with "Kill " further in adds nothing.
        for (auto& l : lines)
            n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

} // namespace

TEST_F(ArenaFight, FighterWithDefaultStatsBeatsFiveLightBrawlers) {
    Start({});
    // The limit is 5400 steps, 90 seconds at 60 steps a second; the run stops as soon as the
    // referee has a result.
    ASSERT_TRUE(world.StepUntil([&] { return referee->IsOver(); }, 60 * 90)) << "no result after 90 s";
    EXPECT_TRUE(referee->FighterWon());
    EXPECT_EQ(referee->Kills(), 5);
    EXPECT_EQ(Count("Kill "), 5);
    EXPECT_EQ(Count("Result: victory"), 1);
    Player* fighter = Player::Instance();
    ASSERT_NE(fighter, nullptr) << "the fighter survives";
    auto* health = fighter->gameObject()->GetComponent<PlayerHealth>();
    EXPECT_GT(health->CurrentHealth(), 0);
    EXPECT_LT(health->CurrentHealth(), health->MaxHealth()) << "the brawlers landed some punches";
    // The panel gets 1 for a victory and 0 for a defeat. Comparing the whole list also proves that
    // it was called exactly once.
    EXPECT_EQ(panelCalls, std::vector<int>{1});
    ASSERT_NE(GameFinishedPanel::Instance, nullptr);
    EXPECT_TRUE(GameFinishedPanel::Instance->IsActive());
    EXPECT_TRUE(GameFinishedPanel::Instance->victoryPanel->activeSelf());

    // The dead are cleared away and nothing is left fighting.
    world.StepSeconds(3);
    EXPECT_TRUE(engine::FindObjectsOfType<Enemy>().empty());
}

TEST_F(ArenaFight, FighterDiesOnceAgainstBrawlersWithTwentyTimesTheDamage) {
    content::ArenaOptions options;
    options.damageScale = 20;
    Start(options);
    ASSERT_TRUE(world.StepUntil([&] { return referee->IsOver(); }, 60 * 90)) << "no result after 90 s";
    EXPECT_FALSE(referee->FighterWon());
    world.StepSeconds(5); // the brawlers go on swinging at nothing
    // A second report during the five extra seconds would make the list {0, 0} and fail here.
    EXPECT_EQ(panelCalls, std::vector<int>{0}) << "the death ends the level once";
    EXPECT_EQ(Player::Instance(), nullptr);
    EXPECT_EQ(Count("Fighter down"), 1);
    EXPECT_EQ(Count("Result: defeat"), 1);
    ASSERT_NE(GameFinishedPanel::Instance, nullptr);
    EXPECT_TRUE(GameFinishedPanel::Instance->defeatPanel->activeSelf());
    EXPECT_FALSE(GameFinishedPanel::Instance->victoryPanel->activeSelf());
}

namespace {
// One whole fight in a fresh world; returns the referee's lines.
std::vector<std::string> PlayMixedArena(unsigned seed) {
    // Declared before the world so that it outlives it: the report callback holds a reference to
    // this list.
    std::vector<std::string> lines;
    engine::testing::World world({.seed = seed});
    content::RegisterFightContent();
    const auto loaded = content::LoadGameData();
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    content::ArenaOptions options;
    options.heavyEvery = 3;
    options.report = [&lines](const std::string& line) { lines.push_back(line); };
    content::NextArena() = options;
    content::RegisterArenaScene();
    EXPECT_TRUE(world.LoadScene("Arena"));
    auto* referee = engine::FindObjectOfType<ArenaReferee>();
    // A fatal assertion needs a function that returns void, so this one only records the failure
    // and the check below keeps a null referee from being used.
    EXPECT_NE(referee, nullptr);
    if (referee) {
        EXPECT_TRUE(world.StepUntil([&] { return referee->IsOver(); }, 60 * 120));
    }
    world.runtime().DestroyAll();
    // Drops the callback that refers to the local list before the function returns.
    content::NextArena() = content::ArenaOptions{};
    engine::AssetDatabase::Clear();
    return lines;
}
} // namespace

TEST(ArenaReplay, SameSeedPlaysTheSameFightWithHeavies) {
    // Each run builds and clears everything itself, so the second starts like the first, and a
    // result that hangs on leftover state or unseeded chance shows up as differing lines.
    const auto first = PlayMixedArena(7);
    const auto second = PlayMixedArena(7);
    // Two empty lists would also be equal, so the fight must have reported something first.
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first, second);
}
