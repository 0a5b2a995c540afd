#include "tests/game/framework/FrameworkFixture.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "game/framework/LevelManager.h"
#include "game/framework/Loading.h"
#include "game/framework/RestartButton.h"

using engine::GameObject;
using engine::PlayerPrefs;

TEST(LevelManagerMapping, LevelNumbersWalkTheListAndWrapAround) {
    const std::vector<std::string> three{"A", "B", "C"};
    struct Case {
        int level;
        std::string scene;
    };
    for (const Case& c :
         std::vector<Case>{{1, "A"}, {2, "B"}, {3, "C"}, {4, "A"}, {5, "B"}, {3 * 7 + 1, "A"}})
        EXPECT_EQ(LevelManager::SceneForLevel(c.level, three), c.scene) << "level " << c.level;
    EXPECT_EQ(LevelManager::SceneForLevel(1, {"Only"}), "Only");
}

TEST(LevelManagerMapping, OutOfRangeInputFallsBackAndReportsOnce) {
    engine::testing::World world; // once per run
    engine::Debug::Capture log;
    EXPECT_EQ(LevelManager::SceneForLevel(0, {"A", "B"}), "A");
    EXPECT_EQ(LevelManager::SceneForLevel(-3, {"A", "B"}), "A");
    EXPECT_EQ(LevelManager::SceneForLevel(2, {}), "MainMenu");
    EXPECT_EQ(LevelManager::SceneForLevel(5, {}), "MainMenu");
    EXPECT_EQ(log.Count("below 1"), 1);
    EXPECT_EQ(log.Count("no scenes"), 1);
}

struct LevelFlow : FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        world.RegisterScene("Loading", [this] {
            AddManagers();
            GameObject::Create("LevelManager")->AddComponent<LevelManager>()->allScenes = {"MainMenu",
                                                                                           "Gameplay"};
            GameObject::Create("Loading")->AddComponent<Loading>();
        });
        world.RegisterScene("MainMenu", [this] { AddManagers(); });
        world.RegisterScene("Gameplay", [this] { AddManagers(); });
    }
};

TEST_F(LevelFlow, LoadingSceneMovesOnToTheSceneOfTheStoredLevel) {
    PlayerPrefs::SetInt("LN", 2);
    world.LoadScene("Loading");
    EXPECT_EQ(LevelNumber::Value(), 2);
    world.Step();
    EXPECT_EQ(world.runtime().ActiveScene().name, "Gameplay");
}

TEST_F(LevelFlow, NextLevelStoresTheNumberBeforeTheLoadHappens) {
    world.LoadScene("Loading");
    LevelManager::NextLevel();
    // The scene change waits for the end of the frame, the stored number does not.
    EXPECT_EQ(PlayerPrefs::GetInt("LN", 0), 2);
    EXPECT_EQ(world.runtime().ActiveScene().name, "Loading");
    world.Step();
    EXPECT_EQ(world.runtime().ActiveScene().name, "Gameplay");
}

TEST_F(LevelFlow, RestartReloadsTheActiveSceneEvenWhenItIsNotInTheList) {
    world.LoadScene("Gameplay");
    auto* marker = GameObject::Create("marker");
    engine::Ref<GameObject> ref(marker);
    LevelManager::RestartLevel();
    world.Step();
    EXPECT_EQ(world.runtime().ActiveScene().name, "Gameplay");
    EXPECT_FALSE(ref) << "the scene was really reloaded";

    auto* button = GameObject::Create("button")->AddComponent<RestartButton>();
    engine::Ref<RestartButton> b(button);
    button->Restat();
    world.Step();
    EXPECT_EQ(world.runtime().ActiveScene().name, "Gameplay");
    EXPECT_FALSE(b);
}
