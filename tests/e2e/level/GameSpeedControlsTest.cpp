// A level paused, resumed and sped up with the pointer alone, played to its end; the menu afterwards
// runs at normal speed while the chosen speed waits for the next level.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/economy/GameTimeManager.h"
#include "game/economy/PlayTimeLog.h"
#include "game/level/GameFinishedPanel.h"
#include "game/level/MoveSelectPanel.h"
#include "game/player/Player.h"

#include "tests/support/PointerGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A full level is driven through on-screen buttons alone, from the menu to the result and back
// into a second level. Along the way the test compares the engine's time scale with the speed the
// player chose: pausing sets the first to 0, and the menu sets it to 1 while the choice of 2 is
// kept. The steps build on each other, as the speed picked in the first level is what the second
// one must start with.
struct GameSpeedControlsTest : testing_support::PointerGame {
    GameSpeedControlsTest() : PointerGame(5) {}

    void SetUp() override {
        PointerGame::SetUp();
        // The speed and the play time log are reached through static calls, so both are set to a
        // known state before each test.
        GameTimeManager::SetTime(1);
        PlayTimeLog::Reset();
    }
    // The search includes inactive children, and a missing button or text gives a caption that no
    // expectation matches.
    std::string SpeedCaption() {
        engine::GameObject* speed = world.runtime().FindByName("Speed");
        auto* text = speed ? speed->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text() : "<none>";
    }
};

} // namespace

TEST_F(GameSpeedControlsTest, PauseResumeAndDoubleSpeedByPointerThenTheMenuRunsAtNormalSpeed) {
    ASSERT_TRUE(world.LoadScene("Loading"));
    ASSERT_TRUE(world.StepUntil([] { return Scene() == "MainMenu"; }, 60));
    world.StepSeconds(1);
    Tap("Play");
    ASSERT_TRUE(world.StepUntil([] { return Scene() == "Gameplay"; }, 10));
    world.StepSeconds(0.5f);
    EXPECT_FALSE(Reachable("Pause")) << "the buttons belong to the game screen";
    Tap("TapArea");
    world.StepSeconds(2);

    // Pause: the fight stops, the resume panel covers the screen.
    Tap("Pause");
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0);
    GameTimeManager* clock = GameTimeManager::Instance();
    ASSERT_NE(clock, nullptr);
    // Taken after the pause, so that time passed before the tap does not count in the comparison.
    const float played = clock->GameDuration();
    const engine::Vector3 at = Player::Instance()->transform()->position();
    world.StepSeconds(2);
    EXPECT_FLOAT_EQ(clock->GameDuration(), played);
    EXPECT_EQ(Player::Instance()->transform()->position(), at) << "the fighter waits";
    EXPECT_FALSE(Reachable("Speed")) << "the resume panel covers the game screen";
    Tap("Resume");
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(Reachable("Resume"));
    world.StepSeconds(1);
    // At normal speed one stepped second adds about one second of game time; the tolerance of 0.1
    // covers the frames around the tap.
    EXPECT_NEAR(clock->GameDuration() - played, 1.0f, 0.1f);

    // Double speed, then the level to its end.
    EXPECT_EQ(SpeedCaption(), "1\u00d7");
    Tap("Speed");
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 2);
    EXPECT_EQ(SpeedCaption(), "2\u00d7");
    GameFinishedPanel* finished = nullptr;
    for (int frame = 0; frame < 60 * 200; ++frame) {
        world.Step();
        // Read again after each step, since the panel may appear or go while the level runs.
        finished = GameFinishedPanel::Instance;
        if (finished && finished->HasResult()) break;
        MoveSelectPanel* offer = MoveSelectPanel::Instance;
        // The level waits for a move to be picked, so the first slot is taken after half a second.
        if (offer && offer->IsActive()) {
            world.StepSeconds(0.5f);
            Tap("Slot0");
        }
    }
    ASSERT_TRUE(finished && finished->HasResult()) << "the level did not end";
    world.StepSeconds(1);
    Tap("Continue");
    ASSERT_TRUE(world.StepUntil([] { return Scene() == "MainMenu"; }, 10));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1) << "the menu runs at normal speed";
    EXPECT_FLOAT_EQ(GameTimeManager::CurrentTimeScale(), 2) << "the chosen speed is kept";
    EXPECT_FALSE(GameTimeManager::IsFreezed());
    EXPECT_GT(PlayTimeLog::Seconds(), 10);
    EXPECT_NE(PlayTimeLog::Line().find("play time "), std::string::npos);

    // The next level starts at the chosen speed.
    world.StepSeconds(1);
    Tap("Play");
    ASSERT_TRUE(world.StepUntil([] { return Scene() == "Gameplay"; }, 10));
    // Two steps give the new scene time to start before its speed is read.
    world.Step(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 2);
}
