// Escape and a phone's back key: the pause panel in a level, a question before quitting in the menu.

#include "tests/support/PointerGame.h"

#include "game/level/GameFinishedPanel.h"
#include "game/menus/QuitPanel.h"

namespace {

// Presses keys through PressKey and reads the outcome from the time scale, the open panels and
// what a tap could reach.
struct BackKeyTest : testing_support::PointerGame {
    BackKeyTest() : PointerGame(3) {}
};

} // namespace

TEST_F(BackKeyTest, InALevelEscapeOrBackPausesAndResumesUntilTheResultIsOnScreen) {
    OpenLevel();
    Tap("TapArea");
    world.StepSeconds(1);
    // Each key pauses and resumes once, so the second key starts from the same running level as
    // the first.
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        PressKey(key);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 0) << "paused";
        EXPECT_TRUE(Reachable("Resume"));
        PressKey(key);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1) << "resumed";
        EXPECT_FALSE(Reachable("Resume"));
    }

    GameFinishedPanel* finished = GameFinishedPanel::Instance;
    ASSERT_NE(finished, nullptr);
    // Ends the level directly, which brings up the result without playing the fight to its end.
    finished->GameFinished(0);
    world.StepSeconds(0.5f);
    PressKey(SDLK_AC_BACK);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1) << "no pause over the result";
    EXPECT_TRUE(Reachable("Continue"));
}

TEST_F(BackKeyTest, InTheMenuEscapeOrBackAsksBeforeQuitting) {
    OpenMenu();
    QuitPanel* question = engine::FindObjectOfType<QuitPanel>();
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(question->IsActive());

    PressKey(SDLK_AC_BACK);
    EXPECT_TRUE(question->IsActive());
    EXPECT_FALSE(Reachable("Play")) << "the question covers the menu";
    // The question was opened with the back key and is closed with Escape, so the two keys have to
    // be interchangeable.
    PressKey(SDLK_ESCAPE);
    EXPECT_FALSE(question->IsActive()) << "a second press takes the question away";

    // Opens the question again, as the press before closed it; QuitNo would otherwise not be there
    // to tap.
    PressKey(SDLK_ESCAPE);
    Tap("QuitNo");
    EXPECT_FALSE(question->IsActive());
    EXPECT_FALSE(engine::Application::quitRequested);
    EXPECT_TRUE(Reachable("Play"));

    PressKey(SDLK_ESCAPE);
    world.StepSeconds(0.5f);
    Tap("QuitYes");
    // Quitting only raises this flag, so the test can check it and go on to its teardown.
    EXPECT_TRUE(engine::Application::quitRequested);
}
