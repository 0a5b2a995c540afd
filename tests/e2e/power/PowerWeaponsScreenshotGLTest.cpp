// A frame of a level with the power weapons out, drawn off-screen: the blades, a rocket in flight and
// the pickup bars must be on it. Each is checked by hiding it in a frozen frame and seeing its pixels
// change.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/player/Player.h"
#include "game/weapons/Blade.h"
#include "game/weapons/CollectAndActivateSpawner.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/RocketLauncherShooter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // top row first
    /// Channel sum at a screen point (pixels from the bottom-left corner).
    int At(int sx, int sy, int channel) const {
        const int y = height - 1 - sy;
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(sx)) * 4 +
                    static_cast<size_t>(channel)];
    }
};

/// How many pixels in a box around a screen point differ clearly between two frames.
int ChangedAround(const Frame& a, const Frame& b, Vector3 centre, int half) {
    int changed = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
            int diff = 0;
            for (int c = 0; c < 3; ++c)
                diff += std::abs(a.At(x, y, c) - b.At(x, y, c));
            changed += diff > 40 ? 1 : 0;
        }
    return changed;
}

struct PowerWeaponsScreenshot : ::testing::Test {
    engine::testing::World world{{.seed = 7}};
    std::unique_ptr<engine::GameLoop> loop;
    std::string error;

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
    }
    void TearDown() override {
        engine::Time::timeScale = 1;
        world.runtime().DestroyAll();
        loop.reset();
        engine::Renderer::ui().Clear();
        engine::AssetDatabase::Clear();
    }
    Frame Capture() {
        loop->Frame(world.runtime(), engine::GameLoop::kFixedStep);
        Frame f;
        EXPECT_TRUE(loop->renderer()->ReadPixels(f.rgba, f.width, f.height));
        return f;
    }
    static Vector3 Screen(Vector3 world) { return engine::Camera::main()->WorldToScreenPoint(world); }
    bool opened = false;
};

TEST_F(PowerWeaponsScreenshot, BladesOutAndARocketInFlightAreDrawnWithThePickupBars) {
    ASSERT_TRUE(opened) << error;
    content::AutoPlayOptions autoPlay;
    autoPlay.chapter = 1;
    autoPlay.report = [](const std::string&) {};
    content::StartAutoPlayer(autoPlay);
    ASSERT_TRUE(world.LoadScene("Loading"));

    // Play until the blades are out while a rocket flies.
    Rocket* rocket = nullptr;
    std::vector<Blade*> blades;
    for (int frame = 0; frame < 60 * 60 && !rocket; ++frame) {
        loop->Frame(world.runtime(), engine::GameLoop::kFixedStep);
        if (engine::SceneManager::GetActiveScene().name != "Gameplay") continue;
        blades = engine::FindObjectsOfType<Blade>();
        const auto rockets = engine::FindObjectsOfType<Rocket>();
        const auto launchers = engine::FindObjectsOfType<RocketLauncherShooter>();
        if (blades.size() < 2 || rockets.empty() || launchers.empty()) continue;
        // Well on its way: clear of the launcher and not behind a blade.
        const Vector3 at = rockets[0]->transform()->position();
        bool clear = glm::distance(at, launchers[0]->transform()->position()) > 2.0f;
        for (Blade* b : blades)
            clear = clear && glm::distance(at, b->transform()->position()) > 1.0f;
        if (clear) rocket = rockets[0];
    }
    ASSERT_NE(rocket, nullptr) << "no rocket flew while the blades were out";
    engine::Time::timeScale = 0; // freeze: the frames below differ only in what is hidden
    const Frame full = Capture();
    const std::string path = (std::filesystem::temp_directory_path() / "hb-power-weapons.png").string();
    std::string saveError;
    EXPECT_TRUE(loop->renderer()->SaveScreenshot(path, saveError)) << saveError;
    ASSERT_EQ(full.width, kWidth);

    const Vector3 bladeAt = Screen(blades[0]->transform()->position());
    const Vector3 rocketAt = Screen(rocket->transform()->position());
    for (Vector3 p : {bladeAt, rocketAt}) {
        ASSERT_GE(p.x, 0);
        ASSERT_LT(p.x, kWidth);
        ASSERT_GE(p.y, 0);
        ASSERT_LT(p.y, kHeight);
    }
    for (Blade* b : blades)
        b->gameObject()->SetActive(false);
    const Frame noBlades = Capture();
    EXPECT_GT(ChangedAround(full, noBlades, bladeAt, 6), 30) << "a blade is drawn where it is";
    for (Blade* b : blades)
        b->gameObject()->SetActive(true);

    rocket->gameObject()->SetActive(false);
    const Frame noRocket = Capture();
    EXPECT_GT(ChangedAround(full, noRocket, rocketAt, 4), 8) << "the rocket is drawn where it flies";
    rocket->gameObject()->SetActive(true);

    const auto spawners = engine::FindObjectsOfType<CollectAndActivateSpawner>();
    ASSERT_EQ(spawners.size(), 4u) << "one spawner per pickup kind";
    engine::GameObject* column = spawners[0]->transform()->parent()->gameObject();
    const Vector3 barAt(engine::RectTransform::Of(spawners[0]->gameObject())->screenRect().center(), 0);
    column->SetActive(false);
    const Frame noBars = Capture();
    EXPECT_GT(ChangedAround(full, noBars, barAt, 20), 200) << "the pickup bars are on the game screen";
}

} // namespace
