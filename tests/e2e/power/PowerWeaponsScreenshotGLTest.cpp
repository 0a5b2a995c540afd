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

#include "tests/support/OffscreenGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

using testing_support::ChangedAround;
using testing_support::Frame;
using testing_support::kPhoneHeight;
using testing_support::kPhoneWidth;

// Lets an auto player fight a level off-screen until blades and a rocket are out together, then
// stops game time and compares pictures. OffscreenGame supplies the world, the loop and the
// capture helpers; the fixture only passes it the value 7. The pixel checks all compare with the
// one full frame, so what one check hides must be shown again before the next capture.
struct PowerWeaponsScreenshot : testing_support::OffscreenGame {
    PowerWeaponsScreenshot() : OffscreenGame(7) {}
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
    // Gives up after 3600 frames, which leaves rocket null for the ASSERT below.
    for (int frame = 0; frame < 60 * 60 && !rocket; ++frame) {
        loop->Frame(world.runtime(), engine::GameLoop::kFixedStep);
        if (engine::SceneManager::GetActiveScene().name != "Gameplay") continue;
        blades = engine::FindObjectsOfType<Blade>();
        const auto rockets = engine::FindObjectsOfType<Rocket>();
        const auto launchers = engine::FindObjectsOfType<RocketLauncherShooter>();
        // Also guards the reads of rockets[0] and launchers[0], which need lists that are not
        // empty.
        if (blades.size() < 2 || rockets.empty() || launchers.empty()) continue;
        // Well on its way: clear of the launcher and not behind a blade.
        const Vector3 at = rockets[0]->transform()->position();
        // Both distances must hold: a rocket 3 units from the launcher but 0.8 from one blade is
        // passed over, and the search goes on with the next frame.
        bool clear = glm::distance(at, launchers[0]->transform()->position()) > 2.0f;
        for (Blade* b : blades)
            clear = clear && glm::distance(at, b->transform()->position()) > 1.0f;
        if (clear) rocket = rockets[0];
    }
    ASSERT_NE(rocket, nullptr) << "no rocket flew while the blades were out";
    engine::Time::timeScale = 0; // freeze: the frames below differ only in what is hidden
    const Frame full = Capture();
    const std::string path = (std::filesystem::temp_directory_path() / "hb-power-weapons.png").string();
    const auto saved = loop->renderer()->SaveScreenshot(path);
    EXPECT_TRUE(saved.ok()) << saved.error();
    ASSERT_EQ(full.width, kPhoneWidth);

    const Vector3 bladeAt = Screen(blades[0]->transform()->position());
    const Vector3 rocketAt = Screen(rocket->transform()->position());
    // The pixels are counted around these points, so both must lie inside the picture.
    for (Vector3 p : {bladeAt, rocketAt}) {
        ASSERT_GE(p.x, 0);
        ASSERT_LT(p.x, kPhoneWidth);
        ASSERT_GE(p.y, 0);
        ASSERT_LT(p.y, kPhoneHeight);
    }
    // All blades are hidden though only the first one's place is measured; another blade behind it
    // could otherwise fill the same pixels.
    for (Blade* b : blades)
        b->gameObject()->SetActive(false);
    const Frame noBlades = Capture();
    EXPECT_GT(ChangedAround(full, noBlades, bladeAt, 6), 30) << "a blade is drawn where it is";
    // Back on before the next capture, or the missing blades would count as changes around the
    // rocket.
    for (Blade* b : blades)
        b->gameObject()->SetActive(true);

    rocket->gameObject()->SetActive(false);
    const Frame noRocket = Capture();
    EXPECT_GT(ChangedAround(full, noRocket, rocketAt, 4), 8) << "the rocket is drawn where it flies";
    rocket->gameObject()->SetActive(true);

    const auto spawners = engine::FindObjectsOfType<CollectAndActivateSpawner>();
    ASSERT_EQ(spawners.size(), 4u) << "one spawner per pickup kind";
    engine::GameObject* column = spawners[0]->transform()->parent()->gameObject();
    // A UI rectangle is already in screen coordinates, so it skips the Screen() conversion that
    // the world positions above go through.
    const Vector3 barAt(engine::RectTransform::Of(spawners[0]->gameObject())->screenRect().center(), 0);
    // Hiding the shared parent takes all that hangs below it off the screen. It stays hidden, as
    // no later capture needs it.
    column->SetActive(false);
    const Frame noBars = Capture();
    EXPECT_GT(ChangedAround(full, noBars, barAt, 20), 200) << "the pickup bars are on the game screen";
}

} // namespace
