// The whole loop played with the pointer alone, the way a player does it with the mouse: Play in the
// menu, tap to start, pick moves, continue, and the menu shows the new balance and progress.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/framework/GamePlayPanel.h"
#include "game/framework/StartPanel.h"
#include "game/level/GameFinishedPanel.h"
#include "game/level/MoveSelectPanel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets up the game without stored settings from a file or an automatic player: everything in the
// test happens through Tap, and the results are read from the texts on screen.
struct MousePlay : ::testing::Test {
    // A direct member, so it exists before SetUp and is destroyed only after TearDown has removed
    // the objects and cleared the assets.
    engine::testing::World world{{.seed = 11}};

    void SetUp() override {
        AnalyticsSdk::Install(nullptr);
        content::RegisterFightContent();
        const auto loaded = content::LoadGameData();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        content::RegisterScenes();
        // Has to be in place before the first Tap, which feeds simulated pointer events into it.
        engine::Input::Install();
    }
    void TearDown() override {
        world.runtime().DestroyAll();
        engine::AssetDatabase::Clear();
    }

    static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
    static bool IsUnder(const engine::GameObject* hit, const engine::GameObject* target) {
        // The topmost hit is often a child of the button, such as its label, so this climbs the
        // parents until it meets the target. With no hit the loop does not run and the answer is
        // false.
        for (const engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
            if (t->gameObject() == target) return true;
        return false;
    }
    /// Presses and releases the pointer on the middle of a named UI element, after checking that
    /// nothing covers it there.
    void Tap(const std::string& name) {
        engine::GameObject* target = world.runtime().FindByName(name);
        // A failed ASSERT leaves only Tap and not the test that called it, so the test goes on and
        // later checks may fail as a result.
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->activeInHierarchy()) << name << " is hidden";
        const engine::Vector2 at = engine::RectTransform::Of(target)->screenRect().center();
        ASSERT_TRUE(IsUnder(engine::EventSystem::Raycast(at), target))
            << "something covers " << name << " at (" << at.x << ", " << at.y << ")";
        engine::Input::SimulatePointerDown(at);
        // Press and release each get a frame of their own, so the game sees the button held before
        // it is let go.
        world.Step();
        engine::Input::SimulatePointerUp(at);
        world.Step();
    }
    std::string TextOf(const std::string& name) {
        engine::GameObject* go = world.runtime().FindByName(name);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        // A missing element gives a text that names it, so the failed comparison tells which one
        // was not there.
        return text ? text->text() : std::string("<no text " + name + ">");
    }
};

TEST_F(MousePlay, MenuPlayStartPicksAndContinueMakeWholeRoundsAgainAndAgain) {
    ASSERT_TRUE(world.LoadScene("Loading"));
    ASSERT_TRUE(world.StepUntil([] { return Scene() == "MainMenu"; }, 60));
    world.StepSeconds(1);
    EXPECT_EQ(TextOf("Header"), "Mailroom");
    EXPECT_EQ(TextOf("ChapterProgress"), "0/3");
    EXPECT_EQ(TextOf("Value"), "0") << "the coin balance";
    // The reward is collected before the rounds because its panel would cover Play, and because
    // the balances below count from its 100 coins.
    world.StepSeconds(1.5f); // the daily reward panel of a first start has opened: collect day 1
    Tap("Day1");
    world.StepSeconds(3);
    EXPECT_EQ(TextOf("Value"), "100") << "the day's coins have flown in";

    // The second round starts from the menu the first one came back to, so state left over from a
    // finished level would show up here.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Tap("Play");
        ASSERT_TRUE(world.StepUntil([] { return Scene() == "Gameplay"; }, 10));
        world.StepSeconds(0.5f);
        GamePlayPanel* hud = engine::FindObjectOfType<GamePlayPanel>();
        ASSERT_NE(hud, nullptr);
        // The other half of the check follows the tap: the start screen closes and the game screen
        // opens.
        EXPECT_FALSE(hud->IsActive()) << "the game screen waits for the tap";
        Tap("TapArea");
        for (StartPanel* start : engine::FindObjectsOfType<StartPanel>())
            EXPECT_FALSE(start->IsActive()) << "tap to start closed the start screen";
        EXPECT_TRUE(hud->IsActive()) << "and opened the game screen";

        int picks = 0;
        GameFinishedPanel* finished = nullptr;
        // At most 12000 passes, 200 s of play at 60 steps a second. The half seconds spent on
        // offers come on top of that.
        for (int frame = 0; frame < 60 * 200; ++frame) {
            world.Step();
            // Both panels are looked up again on each pass and may be null. The result is checked
            // before the offer, so no pick is tried once the level has ended.
            finished = GameFinishedPanel::Instance;
            if (finished && finished->HasResult()) break;
            MoveSelectPanel* offer = MoveSelectPanel::Instance;
            if (offer && offer->IsActive()) {
                world.StepSeconds(0.5f); // let the cards pop in
                // The selection grows over the level, so a pick is seen as one more than before
                // and not as a fixed size.
                const size_t before = offer->SelectedData().size();
                // Alternates between the cards: picks 0 and 2 take Slot0, pick 1 takes Slot2.
                Tap(picks % 2 == 0 ? "Slot0" : "Slot2");
                EXPECT_EQ(offer->SelectedData().size(), before + 1) << "the tap picked a move";
                EXPECT_FALSE(offer->IsActive());
                ++picks;
            }
        }
        ASSERT_TRUE(finished && finished->HasResult()) << "the level did not end";
        EXPECT_TRUE(finished->IsVictory());
        EXPECT_EQ(picks, 3) << "one pick per cleared floor";
        world.StepSeconds(1);
        Tap("Continue");
        ASSERT_TRUE(world.StepUntil([] { return Scene() == "MainMenu"; }, 10));
        // The balance checked next is 100 from the daily reward plus 60 for the win, 160 after
        // round 1. Round 2 adds the 40 of the reward step and another 60, which makes 260.
        world.StepSeconds(1);
        // Round 2's Play also claimed the first reward step (40 coins), reached by round 1's win.
        EXPECT_EQ(TextOf("Value"), round == 1 ? "160" : "260") << "the menu shows the new coin balance";
        // Each win moves the chapter on by one, from the "0/3" seen at the start to "1/3" and then
        // "2/3".
        EXPECT_EQ(TextOf("ChapterProgress"), std::to_string(round) + "/3");
    }
}

} // namespace
