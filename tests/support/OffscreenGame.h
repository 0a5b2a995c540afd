#pragma once

// Drawing tests of the game's own screens: the game's data and scenes in a headless engine that draws
// off-screen at phone size, frames read back as pixels, and taps by element name.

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
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

inline constexpr int kPhoneWidth = 540;
inline constexpr int kPhoneHeight = 960;

/// One drawn frame.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // top row first
    /// A channel at a screen point (pixels from the bottom-left corner).
    int At(int sx, int sy, int channel) const {
        const int y = height - 1 - sy;
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(sx)) * 4 +
                    static_cast<size_t>(channel)];
    }
    /// Whether a screen point lies on the frame.
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

/// Whether a pixel differs clearly between two frames (its channels differ by more than 40 in all).
inline bool ClearlyChanged(const Frame& a, const Frame& b, int x, int y) {
    int diff = 0;
    for (int c = 0; c < 3; ++c)
        diff += std::abs(a.At(x, y, c) - b.At(x, y, c));
    return diff > 40;
}

/// How many pixels of a screen rectangle differ clearly between two frames.
inline int ChangedIn(const Frame& a, const Frame& b, const engine::Rect& r) {
    int changed = 0;
    for (int y = std::max(0, static_cast<int>(r.yMin())); y < std::min(a.height, static_cast<int>(r.yMax()));
         ++y)
        for (int x = std::max(0, static_cast<int>(r.xMin()));
             x < std::min(a.width, static_cast<int>(r.xMax())); ++x)
            changed += ClearlyChanged(a, b, x, y) ? 1 : 0;
    return changed;
}

/// How many pixels in a box around a screen point differ clearly between two frames.
inline int ChangedAround(const Frame& a, const Frame& b, engine::Vector3 centre, int half) {
    const float size = static_cast<float>(2 * half + 1);
    return ChangedIn(
        a, b,
        engine::Rect{centre.x - static_cast<float>(half), centre.y - static_cast<float>(half), size, size});
}

/// A headless engine with the game's data and scenes, drawing off-screen at phone size.
class OffscreenGame : public ::testing::Test {
protected:
    explicit OffscreenGame(unsigned seed) : world(engine::testing::WorldOptions{.seed = seed}) {}

    void SetUp() override {
        engine::LaunchOptions options;
        options.headless = true;
        options.screenshotPath = "unused.png"; // asks for drawing without a window
        options.width = kPhoneWidth;
        options.height = kPhoneHeight;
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

    /// Plays frames of the fixed step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            loop->Frame(world.runtime(), engine::GameLoop::kFixedStep);
    }
    /// Plays that many seconds of frames.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60)); }
    /// Draws one more frame and reads it back; with a name, also saves it as a PNG in the temp folder.
    Frame Capture(const char* saveAs = nullptr) {
        Frames(1);
        Frame f;
        EXPECT_TRUE(loop->renderer()->ReadPixels(f.rgba, f.width, f.height));
        if (saveAs) {
            std::string saveError;
            const std::string path = (std::filesystem::temp_directory_path() / saveAs).string();
            EXPECT_TRUE(loop->renderer()->SaveScreenshot(path, saveError)) << saveError;
        }
        return f;
    }
    /// Plays chapter 1 by itself until an enemy stands close to the fighter on the first floor, more
    /// than four seconds in; the enemy (the last such in the scene's order), or nullptr when no fight came up
    /// within half a minute.
    Enemy* PlayUntilAFight() {
        content::AutoPlayOptions autoPlay;
        autoPlay.chapter = 1;
        autoPlay.report = [](const std::string&) {};
        content::StartAutoPlayer(autoPlay);
        if (!world.LoadScene("Loading")) return nullptr;
        Enemy* foe = nullptr;
        for (int frame = 0; frame < 60 * 30 && !foe; ++frame) {
            loop->Frame(world.runtime(), engine::GameLoop::kFixedStep);
            Player* fighter = Player::Instance();
            if (!fighter || engine::SceneManager::GetActiveScene().name != "Gameplay") continue;
            for (Enemy* e : engine::FindObjectsOfType<Enemy>())
                if (e->IsAlive &&
                    std::abs(e->transform()->position().x - fighter->transform()->position().x) < 2.5f &&
                    engine::Time::time() > 4)
                    foe = e;
        }
        return foe;
    }
    /// Where a world point is drawn.
    static engine::Vector3 Screen(engine::Vector3 at) {
        return engine::Camera::main()->WorldToScreenPoint(at);
    }
    /// The screen rectangle of a UI element found by name (empty when there is none).
    engine::Rect RectOf(const std::string& name) {
        engine::GameObject* go = world.runtime().FindByName(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? engine::RectTransform::Of(go)->screenRect() : engine::Rect{};
    }
    /// Presses and releases the pointer on the middle of an element found by name.
    void Tap(const std::string& name) {
        const engine::Vector2 at = RectOf(name).center();
        engine::Input::SimulatePointerDown(at);
        Frames(1);
        engine::Input::SimulatePointerUp(at);
        Frames(1);
    }

    engine::testing::World world;
    std::unique_ptr<engine::GameLoop> loop;
    std::string error;
    bool opened = false;
};

} // namespace testing_support
