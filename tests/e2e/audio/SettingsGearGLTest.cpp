// The settings gear on the menu, drawn off-screen: a tap on the gear slides the sheet in, a tap on
// "Sound" silences the output and shows the switch off, a second tap on the gear folds it away.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/Renderer.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/framework/Setting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Changed indexes captured buffers with these two constants and ignores the size ReadPixels
// reports, so the loop must be opened at exactly this size.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct SettingOnScreen : ::testing::Test {
    // Declared before the loop, so the world is destroyed after it even if TearDown has not
    // released the loop.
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
        const auto open = loop->Open(world.runtime());
        // The outcome is stored instead of asserted here; the test checks it first and prints the
        // error.
        opened = open.ok();
        error = open.error();
        engine::AudioDevice::UseNullDevice();
        engine::Input::Reset();
        AnalyticsSdk::Install(nullptr);
        content::RegisterFightContent();
        const auto loaded = content::LoadGameData();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        // Today's daily reward is taken already, so its panel stays closed over the menu.
        engine::PlayerPrefs::SetString("LastLoginTime", engine::Clock::Today().ToString());
        content::RegisterScenes();
    }
    void TearDown() override {
        // Objects go first, while the loop that drew them still exists. The calls after the loop's
        // reset clear static state, which would otherwise carry over into the next test of the
        // process, such as the master gain the test brings down to 0.
        world.runtime().DestroyAll();
        loop.reset();
        engine::Renderer::ui().Clear();
        engine::AssetDatabase::Clear();
        engine::AudioDevice::SetMasterGain(1.0f);
        engine::Input::Reset();
    }
    // Runs the given number of frames and reads the pixels once, after the last one, so a larger
    // count lets a slide finish before the picture is taken.
    std::vector<std::uint8_t> Capture(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            loop->Frame(world.runtime(), engine::GameLoop::kFixedStep);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(loop->renderer()->ReadPixels(rgba, w, h));
        return rgba;
    }
    engine::Vector2 CentreOf(const char* name) {
        engine::GameObject* go = world.runtime().FindByName(name);
        EXPECT_NE(go, nullptr) << name;
        // A missing object fails the test without stopping it, and the tap then goes to the corner
        // (0, 0).
        return go ? engine::RectTransform::Of(go)->screenRect().center() : engine::Vector2(0, 0);
    }
    // Press and release get a frame each, so the game sees them as two separate states; a tap
    // therefore advances the game by two frames.
    void Tap(engine::Vector2 at) {
        engine::Input::SimulatePointerDown(at);
        loop->Frame(world.runtime(), engine::GameLoop::kFixedStep);
        engine::Input::SimulatePointerUp(at);
        loop->Frame(world.runtime(), engine::GameLoop::kFixedStep);
    }
    // Share of pixels that differ clearly inside a screen rectangle.
    static float Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                         engine::Rect r) {
        int changed = 0, total = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                // Screen y grows upwards while the buffer starts with the top row, hence the flip:
                // y = 959 reads row 0 and y = 0 reads row 959. Each pixel takes four bytes, so x =
                // 10 in the top row starts at byte 40.
                const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
                int diff = 0;
                for (int c = 0; c < 3; ++c)
                    diff += std::abs(a[i + static_cast<size_t>(c)] - b[i + static_cast<size_t>(c)]);
                // The red, green and blue differences are summed and alpha is ignored: 15 + 15 +
                // 10 = 40 does not count, 41 does.
                changed += diff > 40 ? 1 : 0;
                ++total;
            }
        // Pixels off the screen are not in the total, and a rectangle wholly outside gives 0,
        // which fails a "greater than" check instead of dividing by zero.
        return total ? static_cast<float>(changed) / static_cast<float>(total) : 0.0f;
    }
};

TEST_F(SettingOnScreen, GearSlidesTheSheetInAndSoundSwitchSilences) {
    ASSERT_TRUE(opened) << error;
    ASSERT_TRUE(world.LoadScene("MainMenu"));
    const std::vector<std::uint8_t> closed = Capture(10);
    // Cleared just before the tap, so a whoosh found later cannot stem from loading the menu.
    engine::AudioDevice::ClearHistory();
    Tap(CentreOf("Gear"));
    const std::vector<std::uint8_t> open = Capture(40);
    bool whoosh = false;
    for (const auto& r : engine::AudioDevice::History())
        whoosh = whoosh || r.clip == "whoosh";
    EXPECT_TRUE(whoosh) << "the sheet's audio event played";
    engine::GameObject* sheet = world.runtime().FindByName("SettingsSheet");
    ASSERT_NE(sheet, nullptr);
    const engine::Rect sheetOnScreen = engine::RectTransform::Of(sheet)->screenRect();
    EXPECT_GT(sheetOnScreen.yMax(), 0.0f);
    // The top edge must lie below the screen's top, so a sheet stopped halfway through that edge
    // fails.
    EXPECT_LT(sheetOnScreen.yMax(), static_cast<float>(kHeight)) << "the sheet came down onto the screen";
    EXPECT_GT(Changed(closed, open, sheetOnScreen), 0.5f) << "the sheet is drawn where it rests";
    const auto saved = loop->renderer()->SaveScreenshot(
        (std::filesystem::temp_directory_path() / "hb-settings-open.png").string());
    EXPECT_TRUE(saved.ok()) << saved.error();

    Tap(CentreOf("Sound"));
    // The default of -1 tells a switch that was never stored from one stored as off.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Sound", -1), 0);
    EXPECT_FLOAT_EQ(engine::AudioDevice::masterGain(), 0.0f);
    EXPECT_FALSE(Setting::isSoundOn);

    Tap(CentreOf("Gear"));
    Capture(40);
    // With y growing upwards, a bottom edge beyond 960 means no part of the sheet is left on
    // screen.
    EXPECT_GT(engine::RectTransform::Of(sheet)->screenRect().yMin(), static_cast<float>(kHeight))
        << "folded away above the screen";
}

} // namespace
