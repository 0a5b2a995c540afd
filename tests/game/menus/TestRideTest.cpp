/*
 * Rides a crate with a simulated drag, from pointer input through InputManager and the
 * InputProvider asset to TestRide's MovementDirection and position. The manager and the ride never
 * refer to each other here: the provider links them, which takes one frame after building. Input
 * and assets are global, so the fixture resets them around the test.
 */
#include "game/menus/TestRide.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "game/framework/InputManager.h"
#include "game/framework/InputProvider.h"
#include "tests/engine/ui/UITestSupport.h"

#include <gtest/gtest.h>

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

struct TestRideTest : ::testing::Test {
    engine::testing::World world;
    void SetUp() override {
        uitest::ResetFrontEnd(); // a 1080 × 1920 screen
        Input::Install();
    }
    void TearDown() override {
        // Scene objects go before the assets are cleared, because the ride holds a plain pointer
        // to its provider.
        world.runtime().DestroyAll();
        uitest::ResetFrontEnd();
        engine::AssetDatabase::Clear();
    }
};

} // namespace

TEST_F(TestRideTest, RidesWithAnUpwardDragAndStopsWhenTheTouchEnds) {
    auto* provider = engine::AssetDatabase::Create<InputProvider>("RideInput");
    TestRide* ride = nullptr;
    InputManager* manager = nullptr;
    {
        // Both components are created and configured inside one scope, so their fields are set
        // before the first frame runs.
        engine::BuildScope scope;
        manager = world.Create("InputManager")->AddComponent<InputManager>(); // the scene's joystick
        manager->_dragMin = 0.03f;
        manager->_dragMax = 0.12f;
        ride = world.Create("Crate")->AddComponent<TestRide>();
        ride->Speed = 3;
        ride->inputProvider = provider;
    }
    world.Step(); // subscribes through the provider
    ASSERT_EQ(provider->GetInputManager(), manager);

    const Vector2 start{540, 600};
    Input::SimulatePointerDown(start);
    world.Step();
    EXPECT_EQ(ride->MovementDirection, Vector3(0, 0, 0)) << "a touch alone does not move it";
    // With _dragMax at 0.12 the finger moves 1920 × 0.12 = 230.4 pixels, from y 600 to 830.4.
    Input::SimulatePointerMove({540, 600 + 1920 * manager->_dragMax}); // straight up, full strength
    world.Step();
    world.Step();
    EXPECT_NEAR(ride->MovementDirection.z, 1.0f, 1e-3f) << "an upward drag rides forward";
    EXPECT_NEAR(ride->MovementDirection.x, 0.0f, 1e-3f);
    const float z0 = ride->transform()->position().z;
    world.StepSeconds(0.5f);
    // At full strength that is 1.5 units. One frame moves 3 / 60 = 0.05, so the tolerance allows
    // about two frames of drift.
    EXPECT_NEAR(ride->transform()->position().z - z0, 3 * 0.5f, 0.1f) << "Speed × strength × time";

    Input::SimulatePointerUp();
    world.Step();
    EXPECT_EQ(ride->MovementDirection, Vector3(0, 0, 0));
    const Vector3 stopped = ride->transform()->position();
    world.StepSeconds(0.25f);
    EXPECT_EQ(ride->transform()->position(), stopped);
}
