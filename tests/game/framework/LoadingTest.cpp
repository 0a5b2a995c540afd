// The loading screen's bar follows the steps a loader reports, and the loading scene's own step (the
// opening of the next scene) is the last one.

#include "tests/game/framework/FrameworkFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/LevelManager.h"
#include "game/framework/Loading.h"
#include "game/framework/LoadingProgress.h"

#include <string>
#include <vector>

using engine::GameObject;

TEST(LoadingProgress, StepsMoveTheFractionAndEveryListenerHearsThem) {
    std::vector<std::string> heard;
    const int token = LoadingProgress::AddListener([&](float f, const std::string& what) {
        heard.push_back(std::to_string(static_cast<int>(f * 100)) + " " + what);
    });
    LoadingProgress::Begin(4);
    LoadingProgress::Step("icons");
    LoadingProgress::Step("sounds");
    EXPECT_FLOAT_EQ(LoadingProgress::Fraction(), 0.5f);
    EXPECT_EQ(LoadingProgress::Current(), "sounds");
    for (int i = 0; i < 5; ++i)
        LoadingProgress::Step("more than planned");
    EXPECT_FLOAT_EQ(LoadingProgress::Fraction(), 1.0f) << "extra steps never go past the end";
    LoadingProgress::RemoveListener(token);
    LoadingProgress::Begin(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"0 ", "25 icons", "50 sounds", "75 more than planned",
                                               "100 more than planned", "100 more than planned",
                                               "100 more than planned", "100 more than planned"}))
        << "a removed listener hears nothing more";
    LoadingProgress::Finish();
    EXPECT_FLOAT_EQ(LoadingProgress::Fraction(), 1.0f);
    LoadingProgress::Begin(0);
    EXPECT_FLOAT_EQ(LoadingProgress::Fraction(), 1.0f) << "nothing to load is done";
}

struct LoadingScreen : FrameworkFixture {
    Loading* loading = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        world.RegisterScene("Loading", [this] {
            AddManagers();
            GameObject::Create("LevelManager")->AddComponent<LevelManager>()->allScenes = {"MainMenu"};
            auto* go = GameObject::Create("Loading");
            loading = go->AddComponent<Loading>();
            loading->loadingBar = go->AddComponent<engine::Image>();
            loading->txtStep = GameObject::Create("Step")->AddComponent<engine::Text>();
            loading->txtPercent = GameObject::Create("Percent")->AddComponent<engine::Text>();
        });
        world.RegisterScene("MainMenu", [this] { AddManagers(); });
    }
};

TEST_F(LoadingScreen, ItsFrameShowsTheStepsDoneAndOpeningTheNextSceneIsTheLast) {
    LoadingProgress::Begin(4);
    for (const char* step : {"icons", "sounds", "data"})
        LoadingProgress::Step(step);
    world.LoadScene("Loading");
    // What the screen shows when the loading scene reports its own step (its objects go with the scene).
    float bar = -1;
    std::string percent, step;
    const int token = LoadingProgress::AddListener([&](float, const std::string& what) {
        if (what != Loading::kOpeningStep || !loading) return;
        bar = loading->loadingBar->fillAmount();
        percent = loading->txtPercent->text();
        step = loading->txtStep->text();
    });
    world.Step(); // the loading scene's first (and only) frame
    LoadingProgress::RemoveListener(token);
    EXPECT_FLOAT_EQ(bar, 0.75f);
    EXPECT_EQ(percent, "75%");
    EXPECT_EQ(step, Loading::kOpeningStep);
    EXPECT_FLOAT_EQ(LoadingProgress::Fraction(), 1.0f) << "the opening was counted";
    EXPECT_EQ(world.runtime().ActiveScene().name, "MainMenu");
}
