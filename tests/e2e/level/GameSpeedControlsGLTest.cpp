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

#include "tests/support/OffscreenGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::Frame;

struct GameSpeedControlsDrawing : testing_support::OffscreenGame {
    GameSpeedControlsDrawing() : OffscreenGame(7) {}
    /// Draws a frame and saves it as hb-<name>.png in the temp folder.
    Frame Shot(const std::string& name) { return Capture(("hb-" + name + ".png").c_str()); }
    /// Mean brightness (0..765) of the frame's pixels inside a screen rectangle (pixels, y up).
    static double Brightness(const Frame& f, engine::Rect r) {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                if (!f.Inside(x, y)) continue;
                sum += f.At(x, y, 0) + f.At(x, y, 1) + f.At(x, y, 2);
                ++n;
            }
        return n ? sum / n : 0;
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
    // Until the first floor's fight is on (the player taps its way out of the menu first).
    HandSteering* steering = nullptr;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Frames(1);
        if (engine::SceneManager::GetActiveScene().name != "Gameplay") continue;
        steering = engine::FindObjectOfType<HandSteering>();
        if (steering && steering->IsSteering()) break;
    }
    auto* controls = engine::FindObjectOfType<GameSpeedControls>();
    ASSERT_NE(controls, nullptr);
    // A drag draws the joystick under the finger.
    ASSERT_NE(steering, nullptr);
    ASSERT_TRUE(steering->IsSteering()) << "the first floor's fight is on";
    engine::Input::SimulatePointerDown({270, 300});
    Frames(1);
    engine::Input::SimulatePointerMove({330, 300});
    Frames(3);
    GameTimeManager::FreezeTime();
    const auto dragging = Shot("level-dragging");
    engine::GameObject* ring = world.runtime().FindByName("JoystickRing");
    ASSERT_TRUE(ring && ring->activeInHierarchy());
    const engine::Rect ringAt = RectOf("JoystickRing");
    EXPECT_TRUE(ringAt.Contains({270, 300})) << "centred where the touch began";
    ring->SetActive(false);
    const auto noRing = Shot("level-dragging-without-joystick");
    EXPECT_GT(std::abs(Brightness(dragging, ringAt) - Brightness(noRing, ringAt)), 10)
        << "the joystick is drawn";
    engine::Input::SimulatePointerUp();
    GameTimeManager::UnFreezeTime();
    Frames(2);

    // Frozen frames: they differ only in what the test changes.
    GameTimeManager::FreezeTime();
    const engine::Rect sky{0, 560, static_cast<float>(testing_support::kPhoneWidth), 150};
    const auto running = Shot("level-running");
    const engine::Rect pause = RectOf("Pause");
    ASSERT_GT(pause.width, 0);
    EXPECT_LT(Brightness(running, pause), Brightness(running, sky)) << "the dark pause button is drawn";

    controls->OnPauseClick();
    const auto paused = Shot("level-paused");
    EXPECT_LT(Brightness(paused, sky), Brightness(running, sky) * 0.8) << "the shade darkens the fight";
    const engine::Rect resume = RectOf("Resume");
    EXPECT_GT(std::abs(Brightness(paused, resume) - Brightness(running, resume)), 30) << "the resume button";
    controls->OnResumeClick();

    Tap("Gear");
    Frames(40); // the sheet slides down
    GameTimeManager::FreezeTime();
    const auto sheet = Shot("level-settings");
    const engine::Rect steer = RectOf("SteerDisc");
    ASSERT_GT(steer.width, 0);
    world.runtime().FindByName("SteerByHand")->SetActive(false);
    const auto without = Shot("level-settings-without-steer");
    EXPECT_GT(std::abs(Brightness(sheet, steer) - Brightness(without, steer)), 20) << "the switch is drawn";
    GameTimeManager::UnFreezeTime();
}
