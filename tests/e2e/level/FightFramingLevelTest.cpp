// The framing over whole seeded levels at phone size: the fighter stays large, the floor's number
// and every enemy that has walked in are inside the frame.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/fight/FightContent.h"
#include "content/rigs/HumanoidRig.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/TextLabel3D.h"
#include "engine/testing/World.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/enemies/Enemy.h"
#include "game/framework/StartPanel.h"
#include "game/level/BuildingFloor.h"
#include "game/level/BuildingManager.h"
#include "game/level/FightFraming.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

using engine::Vector3;

// An auto player runs a whole seeded chapter from the Loading scene while the function handed to
// StepUntil looks at the camera on the way. That function is both probe and stop signal: it
// measures the fighter, the current floor's number and the nearby enemies, then returns true once
// play ends or an expectation has failed. Frames without a fighter, camera or building, or outside
// Gameplay, are passed over. Counters kept across the run show at the end that enough frames and
// enemies were really measured.
struct FightFramingTest : ::testing::TestWithParam<int> {
    engine::testing::World world{{.seed = 7}};
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        engine::PlayerPrefs::SetString("LastLoginTime", engine::Clock::Today().ToString());
        AnalyticsSdk::Install(nullptr);
        content::RegisterFightContent();
        const auto loaded = content::LoadGameData();
        // A failed assertion here leaves SetUp before the scenes are registered, and gtest then
        // skips the test body but still runs TearDown.
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        content::RegisterScenes();
    }
    void TearDown() override {
        // The scene objects go first, while the assets loaded in SetUp still exist.
        world.runtime().DestroyAll();
        engine::AssetDatabase::Clear();
    }
};

// Points on the border count as inside, and z is ignored.
bool Inside(Vector3 p, float width, float height) {
    return p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height;
}

TEST_P(FightFramingTest, TheFighterStaysLargeAndTheFloorNumberAndTheEnemiesThatWalkedInAreInFrame) {
    content::AutoPlayOptions options;
    options.chapter = GetParam();
    options.report = [](const std::string&) {};
    content::AutoPlayer* player = content::StartAutoPlayer(options);
    ASSERT_TRUE(world.LoadScene("Loading"));
    const float w = 540, h = 960;
    // The height in world units: a look scale of 1 gives 1.8, a scale of 1.5 gives 2.7.
    const float fighterHeight = 1.8f * content::FighterLook().scale;
    std::map<const Enemy*, float> firstSeen;
    int checked = 0, enemiesChecked = 0, sceneFrames = 0;
    // A share of the screen height. It starts at 1, the full height, so that std::min takes over
    // the first smaller sample.
    float smallest = 1;
    ASSERT_TRUE(world.StepUntil(
        [&] {
            if (engine::Application::quitRequested || player->result.finished) return true;
            const Player* fighter = Player::Instance();
            const engine::Camera* camera = engine::Camera::main();
            const BuildingManager* building = BuildingManager::Instance();
            if (!fighter || !camera || !building || engine::SceneManager::GetActiveScene().name != "Gameplay")
                return false;
            if (++sceneFrames < 3) return false; // loaded at the end of a frame: drawn from the next one on
            const Vector3 feet = fighter->transform()->position();
            const auto* framing = camera->gameObject()->GetComponent<FightFraming>();
            if (!framing) return false;
            // The width in view at the farthest camera distance, less a margin on both sides. The
            // 25 degrees are half the vertical view angle, and w / h turns half the height into
            // half the width. With a distance of 20 and a margin of 1, this is 2 * (20 * 0.466 *
            // 0.5625 - 1), about 8.5 units.
            const float widest =
                2 * (framing->FarthestDistance() * std::tan(25.0f * 3.14159265f / 180.0f) * w / h -
                     framing->sideMargin);
            // Feet and head are projected separately, so the share follows the real camera
            // position. The limit of 0.15 checked at the end means 144 of 960 pixels.
            const float share = (camera->WorldToScreenPoint(feet + Vector3(0, fighterHeight, 0)).y -
                                 camera->WorldToScreenPoint(feet).y) /
                                h;
            smallest = std::min(smallest, share);
            EXPECT_TRUE(Inside(camera->WorldToScreenPoint(feet + Vector3(0, fighterHeight * 0.5f, 0)), w, h));
            // Riding up, the camera glides after the fighter: the next floor comes into view as it does.
            const auto* follow = camera->gameObject()->GetComponent<engine::CameraFollow>();
            // Without a CameraFollow this stays false and the floor numbers are not checked.
            const bool settled = follow && std::abs(follow->Velocity().y) < 0.3f;
            for (const auto& ref : building->LoadedFloors()) {
                if (!settled) break;
                const BuildingFloor* f = ref.get();
                // Only a floor within one unit of the fighter's feet is the one being fought on;
                // the numbers of other floors may be out of view.
                if (!f || std::abs(f->transform()->position().y - feet.y) > 1.0f || !f->txtFloorIndex)
                    continue;
                const Vector3 at = f->txtFloorIndex->transform()->position();
                // The number is treated as a square with sides of one font size around its
                // position, so two opposite corners are enough.
                const float half = f->txtFloorIndex->fontSize * 0.5f;
                EXPECT_TRUE(Inside(camera->WorldToScreenPoint(at + Vector3(-half, -half, 0)), w, h) &&
                            Inside(camera->WorldToScreenPoint(at + Vector3(half, half, 0)), w, h))
                    << "the floor number is cut at " << engine::Time::time() << " s";
            }
            for (const Enemy* e : engine::FindObjectsOfType<Enemy>()) {
                if (!e->IsAlive || std::abs(e->transform()->position().y - feet.y) > 2.5f) continue;
                // emplace leaves an existing entry alone and returns it, so the first sighting is
                // kept. An enemy first seen at 12 s is skipped until 13 s.
                const float seen = firstSeen.emplace(e, engine::Time::time()).first->second;
                if (engine::Time::time() - seen < 1.0f) continue; // still walking in from a far spawn point
                const Vector3 p = e->transform()->position();
                // Every enemy within half the widest view that keeps the fighter large is in, whatever
                // stands on the other side; one farther off comes in as the span allows.
                if (std::abs(p.x - feet.x) > widest * 0.5f) continue;
                ++enemiesChecked;
                // Opposite corners of a box 0.7 wide and 1.7 high, standing at the enemy's feet.
                for (const Vector3& corner : {Vector3(-0.35f, 0, 0), Vector3(0.35f, 1.7f, 0)})
                    EXPECT_TRUE(Inside(camera->WorldToScreenPoint(p + corner), w, h))
                        << "an enemy at x " << p.x << " is cut, the fighter at " << feet.x << ", at "
                        << engine::Time::time() << " s";
            }
            ++checked;
            // Stopping at the first bad frame keeps one framing error from being reported again
            // for each later frame.
            return ::testing::Test::HasFailure();
        },
        60 * 400));
    EXPECT_FALSE(::testing::Test::HasFailure());
    EXPECT_GE(smallest, 0.15f) << "the fighter got small";
    // With no frame measured, smallest would still be 1 and pass, so a minimum number of samples
    // is required as well.
    EXPECT_GT(checked, 600);
    EXPECT_GT(enemiesChecked, 50);
}

INSTANTIATE_TEST_SUITE_P(Chapters, FightFramingTest, ::testing::Values(2, 4));

} // namespace
