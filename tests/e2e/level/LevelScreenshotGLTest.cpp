// A frame of a level in the middle of a fight, drawn off-screen: the building, the fighter, the
// enemies and the game screen must all be on it. Each is checked by hiding it in a frozen frame and
// seeing its pixels change.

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
#include "game/enemies/Enemy.h"
#include "game/framework/GamePlayPanel.h"
#include "game/level/BuildingFloor.h"
#include "game/level/BuildingManager.h"
#include "game/player/Player.h"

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

// Brings a level to a fight, freezes it and captures one full frame. Each check then hides one
// thing, captures again and compares the two frames around the place where that thing should be.
struct LevelScreenshot : testing_support::OffscreenGame {
    LevelScreenshot() : OffscreenGame(7) {}
};

TEST_F(LevelScreenshot, MidFightFrameShowsBuildingFighterEnemiesAndGameScreen) {
    ASSERT_TRUE(opened) << error;
    // Returns one enemy of the fight, which is the one hidden and measured below, or null if no
    // fight came up.
    Enemy* foe = PlayUntilAFight();
    ASSERT_NE(foe, nullptr) << "no fight came up";
    engine::Time::timeScale = 0; // freeze the fight: the frames below differ only in what is hidden
    // The reference for the comparisons below, so it has to be taken after the freeze and before
    // anything is hidden.
    const Frame full = Capture();
    const std::string path = (std::filesystem::temp_directory_path() / "hb-level-midfight.png").string();
    // Kept in the temporary folder for a person to look at. A failed save is reported, but the
    // pixel checks still run.
    const auto saved = loop->renderer()->SaveScreenshot(path);
    EXPECT_TRUE(saved.ok()) << saved.error();
    // The bounds below are those of the phone screen, so they fit the frame only if it has that
    // size.
    ASSERT_EQ(full.width, kPhoneWidth);

    Player* fighter = Player::Instance();
    ASSERT_NE(fighter, nullptr);
    // Aims 1.1 units above the transform's position, and the same for the enemy, so that the
    // comparison looks at the body and not at the point it stands on.
    const Vector3 fighterAt = Screen(fighter->transform()->position() + Vector3(0, 1.1f, 0));
    const Vector3 foeAt = Screen(foe->transform()->position() + Vector3(0, 1.1f, 0));
    // Throws if no floor is loaded, which fails the test here.
    BuildingFloor* floor = BuildingManager::Instance()->LoadedFloors().at(0).get();
    // The back wall in the middle of the view, between the windows' tops and the ceiling.
    const Vector3 wallAt = Screen(Vector3(engine::Camera::main()->transform()->position().x,
                                          floor->transform()->position().y + 4.0f, 3.0f));
    // A point outside the frame would have no pixels to compare, and the checks below would then
    // fail for the wrong reason. The upper bounds are exclusive because pixels count from 0.
    for (Vector3 p : {fighterAt, foeAt, wallAt}) {
        ASSERT_GE(p.x, 0);
        ASSERT_LT(p.x, kPhoneWidth);
        ASSERT_GE(p.y, 0);
        ASSERT_LT(p.y, kPhoneHeight);
    }

    fighter->gameObject()->SetActive(false);
    const Frame noFighter = Capture();
    // Asks for a clear change and not just any, so a few differing pixels don't pass for a
    // fighter.
    EXPECT_GT(ChangedAround(full, noFighter, fighterAt, 14), 40) << "the fighter is drawn where it stands";
    // Shown again before the next capture, so that each frame differs from the full one in a
    // single thing.
    fighter->gameObject()->SetActive(true);

    foe->gameObject()->SetActive(false);
    const Frame noFoe = Capture();
    EXPECT_GT(ChangedAround(full, noFoe, foeAt, 14), 40) << "the enemy is drawn where it stands";
    foe->gameObject()->SetActive(true);

    // The wall point is taken from the first loaded floor, but all loaded floors are hidden, so
    // none of them can still fill that spot.
    for (const auto& f : BuildingManager::Instance()->LoadedFloors())
        f->gameObject()->SetActive(false);
    const Frame noBuilding = Capture();
    EXPECT_GT(ChangedAround(full, noBuilding, wallAt, 10), 200) << "the building's back wall is drawn";
    for (const auto& f : BuildingManager::Instance()->LoadedFloors())
        f->gameObject()->SetActive(true);

    GamePlayPanel* hud = engine::FindObjectOfType<GamePlayPanel>();
    ASSERT_NE(hud, nullptr);
    // With the panel closed, hiding its content would change nothing, and the pixel checks would
    // blame the drawing.
    ASSERT_TRUE(hud->IsActive()) << "the game screen is open during the fight";
    engine::GameObject* health = world.runtime().FindByName("HealthReadout");
    engine::GameObject* badge = world.runtime().FindByName("FloorBadge");
    engine::GameObject* icons = world.runtime().FindByName("AttackIcons");
    ASSERT_TRUE(health && badge && icons);
    // Interface rectangles are already in screen coordinates, so they don't go through Screen as
    // the world positions above do.
    const Vector3 healthAt(engine::RectTransform::Of(health)->screenRect().center(), 0);
    const Vector3 badgeAt(engine::RectTransform::Of(badge)->screenRect().center(), 0);
    // Hides the panel's content and leaves the panel object active. It stays hidden, as no capture
    // follows.
    hud->content->SetActive(false);
    const Frame noHud = Capture();
    EXPECT_GT(ChangedAround(full, noHud, healthAt, 12), 100) << "the health read-out is on screen";
    EXPECT_GT(ChangedAround(full, noHud, badgeAt, 12), 100) << "the floor read-out is on screen";
}

} // namespace
