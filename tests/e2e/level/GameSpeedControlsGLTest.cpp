// Frames of a level drawn off-screen: the pause and speed buttons on the game screen, the resume
// panel over the paused fight, the drag joystick under the finger, and the settings sheet with its
// "steer by hand" switch.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/Renderer.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/economy/GameTimeManager.h"
#include "game/framework/GameSpeedControls.h"
#include "game/player/HandSteering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct GameSpeedControlsDrawing : ::testing::Test {
    engine::testing::World world{{.seed = 7}};
    std::unique_ptr<engine::GameLoop> loop;
    std::string error;
    bool opened = false;

    void SetUp() override {
        engine::LaunchOptions options;
        options.headless = true;
        options.screenshotPath = "unused.png"; // asks for drawing without a window
        options.width = kWidth;
        options.height = kHeight;
        loop = std::make_unique<engine::GameLoop>(options);
        opened = loop->Open(world.runtime(), error);
        AnalyticsSdk::Install(nullptr);
        content::RegisterFightContent();
        std::string dataError;
        ASSERT_TRUE(content::LoadGameData(dataError)) << dataError;
        content::RegisterScenes();
        engine::Input::Install();
    }
    void TearDown() override {
        engine::Time::timeScale = 1;
        world.runtime().DestroyAll();
        loop.reset();
        engine::Renderer::ui().Clear();
        engine::AssetDatabase::Clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            loop->Frame(world.runtime(), engine::GameLoop::kFixedStep);
    }
    std::vector<std::uint8_t> Capture(const std::string& name) {
        Frames(1);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(loop->renderer()->ReadPixels(rgba, w, h));
        std::string saveError;
        const std::string path = (std::filesystem::temp_directory_path() / ("hb-" + name + ".png")).string();
        EXPECT_TRUE(loop->renderer()->SaveScreenshot(path, saveError)) << saveError;
        return rgba;
    }
    /// Mean brightness (0..765) of the frame's pixels inside a screen rectangle (pixels, y up).
    static double Brightness(const std::vector<std::uint8_t>& rgba, engine::Rect r) {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
                sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
                ++n;
            }
        return n ? sum / n : 0;
    }
    engine::Rect RectOf(const std::string& name) {
        engine::GameObject* go = world.runtime().FindByName(name);
        return go ? engine::RectTransform::Of(go)->screenRect() : engine::Rect{};
    }
    void Tap(const std::string& name) {
        const engine::Vector2 at = RectOf(name).center();
        engine::Input::SimulatePointerDown(at);
        Frames(1);
        engine::Input::SimulatePointerUp(at);
        Frames(1);
    }
};

} // namespace

TEST_F(GameSpeedControlsDrawing, TheJoystickTheResumePanelAndTheSteerSwitchAreDrawn) {
    ASSERT_TRUE(opened) << error;
    content::AutoPlayOptions autoPlay;
    autoPlay.chapter = 1;
    autoPlay.report = [](const std::string&) {};
    content::StartAutoPlayer(autoPlay);
    HandSteering::SetOn(true); // the fighter waits for drags while enemies are about
    ASSERT_TRUE(world.LoadScene("Loading"));
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Frames(1);
        if (engine::SceneManager::GetActiveScene().name == "Gameplay" && engine::Time::time() > 5) break;
    }
    auto* controls = engine::FindObjectOfType<GameSpeedControls>();
    ASSERT_NE(controls, nullptr);
    // A drag draws the joystick under the finger.
    auto* steering = engine::FindObjectOfType<HandSteering>();
    ASSERT_NE(steering, nullptr);
    ASSERT_TRUE(steering->IsSteering()) << "the first floor's fight is on";
    engine::Input::SimulatePointerDown({270, 300});
    Frames(1);
    engine::Input::SimulatePointerMove({330, 300});
    Frames(3);
    GameTimeManager::FreezeTime();
    const auto dragging = Capture("level-dragging");
    engine::GameObject* ring = world.runtime().FindByName("JoystickRing");
    ASSERT_TRUE(ring && ring->activeInHierarchy());
    const engine::Rect ringAt = RectOf("JoystickRing");
    EXPECT_TRUE(ringAt.Contains({270, 300})) << "centred where the touch began";
    ring->SetActive(false);
    const auto noRing = Capture("level-dragging-without-joystick");
    EXPECT_GT(std::abs(Brightness(dragging, ringAt) - Brightness(noRing, ringAt)), 10)
        << "the joystick is drawn";
    engine::Input::SimulatePointerUp();
    GameTimeManager::UnFreezeTime();
    Frames(2);

    // Frozen frames: they differ only in what the test changes.
    GameTimeManager::FreezeTime();
    const engine::Rect sky{0, 560, static_cast<float>(kWidth), 150};
    const auto running = Capture("level-running");
    const engine::Rect pause = RectOf("Pause");
    ASSERT_GT(pause.width, 0);
    EXPECT_LT(Brightness(running, pause), Brightness(running, sky)) << "the dark pause button is drawn";

    controls->OnPauseClick();
    const auto paused = Capture("level-paused");
    EXPECT_LT(Brightness(paused, sky), Brightness(running, sky) * 0.8) << "the shade darkens the fight";
    const engine::Rect resume = RectOf("Resume");
    EXPECT_GT(std::abs(Brightness(paused, resume) - Brightness(running, resume)), 30) << "the resume button";
    controls->OnResumeClick();

    Tap("Gear");
    Frames(40); // the sheet slides down
    GameTimeManager::FreezeTime();
    const auto sheet = Capture("level-settings");
    const engine::Rect steer = RectOf("SteerDisc");
    ASSERT_GT(steer.width, 0);
    world.runtime().FindByName("SteerByHand")->SetActive(false);
    const auto without = Capture("level-settings-without-steer");
    EXPECT_GT(std::abs(Brightness(sheet, steer) - Brightness(without, steer)), 20) << "the switch is drawn";
    GameTimeManager::UnFreezeTime();
}
