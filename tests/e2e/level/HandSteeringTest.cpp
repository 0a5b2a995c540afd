// The "steer by hand" switch turned on in the level's settings menu with the pointer, then a floor
// fought to its end by dragging the fighter towards the enemies; the walk to the elevator is automatic.

#include "game/player/HandSteering.h"
#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/testing/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/level/BuildingManager.h"
#include "game/level/MoveSelectPanel.h"
#include "game/player/DamageableManager.h"
#include "game/player/DragJoystickView.h"
#include "game/player/Player.h"
#include "game/player/PlayerAutoMovement.h"
#include "game/player/PlayerHandMovement.h"

#include "tests/support/PointerGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct HandSteeringTest : testing_support::PointerGame {
    HandSteeringTest() : PointerGame(21) {}

    /// The x of the registered enemy nearest to the fighter (NAN when none).
    static float NearestEnemyX(float fighterX) {
        const DamageableList* enemies = nullptr;
        DamageableManager* registry = DamageableManager::Instance();
        if (!registry || !registry->HaveDamageable("Enemy", enemies)) return NAN;
        float best = NAN;
        for (const auto& e : *enemies)
            if (e && e->Transform()) {
                const float x = e->Transform()->position().x;
                if (std::isnan(best) || std::fabs(x - fighterX) < std::fabs(best - fighterX)) best = x;
            }
        return best;
    }
};

} // namespace

TEST_F(HandSteeringTest, TheSwitchInTheSettingsMenuLetsDragsFightAFloorAndTheElevatorWalkStaysAutomatic) {
    ASSERT_TRUE(world.LoadScene("Loading"));
    ASSERT_TRUE(world.StepUntil([] { return Scene() == "MainMenu"; }, 60));
    world.StepSeconds(1);
    Tap("Play");
    ASSERT_TRUE(world.StepUntil([] { return Scene() == "Gameplay"; }, 10));
    world.StepSeconds(0.5f);

    // Turn the switch on in the settings sheet.
    EXPECT_FALSE(HandSteering::IsOn()) << "off on a fresh install";
    Tap("Gear");
    world.StepSeconds(0.6f); // the sheet slides down
    {
        // The switch sits on the sheet, below the sheet's own switches.
        engine::Transform* sheet = world.runtime().FindByName("SettingsSheet")->transform();
        const engine::Rect face = engine::RectTransform::Of(sheet->Find("Face")->gameObject())->screenRect();
        const engine::Rect steer =
            engine::RectTransform::Of(world.runtime().FindByName("SteerDisc"))->screenRect();
        EXPECT_TRUE(face.Contains({steer.xMin(), steer.y}) &&
                    face.Contains({steer.x + steer.width, steer.y + steer.height}));
        const engine::Rect volume =
            engine::RectTransform::Of(world.runtime().FindByName("VolumeButton"))->screenRect();
        EXPECT_LT(steer.y + steer.height, volume.y) << "under the volume button";
    }
    Tap("SteerDisc");
    EXPECT_TRUE(HandSteering::IsOn());
    Tap("Gear");
    world.StepSeconds(0.6f);
    Tap("TapArea");

    Player* fighter = Player::Instance();
    ASSERT_NE(fighter, nullptr);
    auto* steering = fighter->gameObject()->GetComponent<HandSteering>();
    auto* automatic = fighter->gameObject()->GetComponent<PlayerAutoMovement>();
    ASSERT_TRUE(world.StepUntil([&] { return steering->IsSteering(); }, 60 * 10))
        << "the floor's fight began";
    EXPECT_FALSE(automatic->enabled());
    EXPECT_NE(fighter->gameObject()->GetComponent<PlayerHandMovement>(), nullptr);

    // Left alone, the fighter stays where it is.
    const float standing = fighter->transform()->position().x;
    world.StepSeconds(1);
    EXPECT_NEAR(fighter->transform()->position().x, standing, 0.05f);

    // Drag towards the nearest enemy until the floor is cleared.
    BuildingManager* building = BuildingManager::Instance();
    ASSERT_NE(building, nullptr);
    const int floor = building->CurrentFloor();
    auto* joystick = engine::FindObjectOfType<DragJoystickView>();
    ASSERT_NE(joystick, nullptr);
    bool sawJoystick = false, sawStretch = false;
    const engine::Vector2 press(540, 900);
    int drags = 0;
    for (int frame = 0; frame < 60 * 120 && steering->IsSteering(); frame += 30) {
        const float x = fighter->transform()->position().x;
        const float target = NearestEnemyX(x);
        if (std::isnan(target)) {
            world.Step(30);
            continue;
        }
        const float side = target > x ? 1.0f : -1.0f;
        engine::Input::SimulatePointerDown(press);
        world.Step();
        engine::Input::SimulatePointerMove(press + engine::Vector2(side * 200, 0));
        for (int i = 0; i < 28 && std::fabs(fighter->transform()->position().x - target) > 1.2f; ++i) {
            world.Step();
            sawJoystick = sawJoystick || joystick->IsShown();
            sawStretch = sawStretch || steering->runCollider->size.z > 1.5f;
        }
        engine::Input::SimulatePointerUp();
        world.Step();
        ++drags;
        world.Step(20); // the attacker fights by itself where the fighter stands
    }
    EXPECT_GT(drags, 0);
    EXPECT_TRUE(sawJoystick) << "the joystick is drawn under the finger";
    EXPECT_TRUE(sawStretch) << "the collider stretches while running";
    ASSERT_FALSE(steering->IsSteering()) << "the floor's fight ended";
    EXPECT_TRUE(automatic->enabled()) << "the walk to the elevator is automatic";
    EXPECT_EQ(steering->runCollider->size, engine::Vector3(1, 1, 1));

    // The move offer, then the automatic walk and the ride to the next floor.
    ASSERT_TRUE(world.StepUntil(
        [] { return MoveSelectPanel::Instance && MoveSelectPanel::Instance->IsActive(); }, 60 * 10));
    world.StepSeconds(0.5f);
    Tap("Slot0");
    ASSERT_TRUE(world.StepUntil([&] { return building->CurrentFloor() == floor + 1; }, 60 * 30))
        << "the fighter walked to the elevator by itself and rode up";
}
