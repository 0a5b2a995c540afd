/*
 * Checks how pointer input becomes touch and drag events: the dead zone, direction and strength of
 * a drag, touches that begin on UI, the moving centre, and the provider that finds or makes the
 * manager. A test first calls Make with its drag limits, which also subscribes the log. Press,
 * MoveTo and Release then each simulate one pointer change and step a frame, so the manager
 * handles one change at a time. The tests compare the log and the manager's state afterwards.
 */
#include "game/framework/InputManager.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "game/framework/InputProvider.h"
#include "tests/engine/ui/UITestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

// A drag event adds one direction and one strength, so equal indices in those two lists belong to
// the same event. Touches are logged apart from them.
struct DragLog {
    std::vector<bool> touches;
    std::vector<Vector3> directions;
    std::vector<float> strengths;
};

struct InputManagerTest : ::testing::Test {
    engine::testing::World world;
    InputManager* manager = nullptr;
    DragLog log;
    // Halfway across the 1080 px width; y counts from the bottom of the screen.
    const Vector2 start{540, 600};

    void SetUp() override {
        uitest::ResetFrontEnd(); // a 1080 × 1920 screen
        Input::Install();
    }
    void TearDown() override {
        world.runtime().DestroyAll();
        uitest::ResetFrontEnd();
        engine::AssetDatabase::Clear();
    }
    // The limits are fractions of the screen's shorter side, 1080 px here, and are set before the
    // manager wakes. Has to run before a test presses or reads `manager`, which is null until
    // then.
    void Make(float dragMin, float dragMax, bool distanceSensitive = false) {
        engine::BuildScope scope;
        manager = world.Create("InputManager")->AddComponent<InputManager>();
        manager->_dragMin = dragMin;
        manager->_dragMax = dragMax;
        manager->_distanceSensitive = distanceSensitive;
        Listen(manager->OnTouchEvent, manager->OnDragEvent);
    }
    // The handlers write to the fixture's log, so TearDown destroys the manager while the fixture
    // still exists.
    void Listen(engine::Event<bool>& touch, engine::Event<Vector3, float>& drag) {
        touch.Add([this](bool down) { log.touches.push_back(down); });
        drag.Add([this](Vector3 direction, float strength) {
            log.directions.push_back(direction);
            log.strengths.push_back(strength);
        });
    }
    // The simulated change reaches the manager in the step, so events can be checked as soon as
    // this returns. The same holds for MoveTo and Release.
    void Press(Vector2 at) {
        Input::SimulatePointerDown(at);
        world.Step();
    }
    void MoveTo(Vector2 at) {
        Input::SimulatePointerMove(at);
        world.Step();
    }
    void Release() {
        Input::SimulatePointerUp();
        world.Step();
    }
};

} // namespace

TEST_F(InputManagerTest, TheDeadZoneIsAFractionOfTheShorterSideAndOnceLeftEveryFrameDrags) {
    Make(0.1f, 0.3f);
    // 0.1 * 1080 = 108 and 0.3 * 1080 = 324.
    EXPECT_FLOAT_EQ(manager->MinDragRadius(), 108);
    EXPECT_FLOAT_EQ(manager->MaxDragRadius(), 324);
    Press(start);
    EXPECT_EQ(log.touches, std::vector<bool>{true});
    EXPECT_EQ(manager->CenterPos(), Vector3(540, 600, 0));
    MoveTo(start + Vector2(100, 0));
    EXPECT_TRUE(log.directions.empty()) << "100 px is inside the dead zone";
    EXPECT_FALSE(manager->IsDragging());
    MoveTo(start + Vector2(110, 0));
    // 110 px is past the 108 px radius, so this move raises the first drag event.
    ASSERT_EQ(log.directions.size(), 1u);
    EXPECT_NEAR(log.directions[0].x, 1, 1e-6f);
    EXPECT_EQ(log.directions[0].z, 0);
    EXPECT_FLOAT_EQ(log.strengths[0], 1) << "not distance sensitive: always 1";
    MoveTo(start + Vector2(5, 0)); // back inside the dead zone: still dragging
    world.Step(2);                 // and a still finger drags every frame
    // One event from leaving the dead zone, one from moving back inside it and two from the still
    // frames make 4.
    EXPECT_EQ(log.directions.size(), 4u);
    EXPECT_TRUE(manager->IsDragging());
    Release();
    EXPECT_EQ(log.touches, (std::vector<bool>{true, false}));
    EXPECT_FALSE(manager->IsDragging());
    world.Step();
    EXPECT_EQ(log.directions.size(), 4u) << "nothing after the release";
}

TEST_F(InputManagerTest, DirectionsMapTheScreenOntoTheGroundAndStrengthFollowsTheDistance) {
    Make(0.0f, 0.2f, true); // largest drag 216 px
    Press(start);
    struct Case {
        Vector2 offset;
        Vector3 direction;
        float strength;
    };
    // The cases share one press, so the offsets are measured from the same centre and not from the
    // previous case. For (30, 30) the length is about 42.4 px, which gives a strength of about
    // 0.196, while the direction keeps length 1.
    const Case cases[] = {
        {{0, 150}, {0, 0, 1}, 150.0f / 216.0f}, // screen up is world forward
        {{0, -108}, {0, 0, -1}, 0.5f},          // half-way: 0.5
        {{-400, 0}, {-1, 0, 0}, 1.0f},          // beyond the largest drag: 1
        {{30, 30}, {0.70710678f, 0, 0.70710678f}, glm::length(Vector2(30, 30)) / 216.0f},
    };
    for (const Case& c : cases) {
        MoveTo(start + c.offset);
        ASSERT_FALSE(log.directions.empty());
        EXPECT_NEAR(log.directions.back().x, c.direction.x, 1e-5f);
        EXPECT_NEAR(log.directions.back().y, c.direction.y, 1e-5f);
        EXPECT_NEAR(log.directions.back().z, c.direction.z, 1e-5f);
        EXPECT_NEAR(log.strengths.back(), c.strength, 1e-5f);
    }
    MoveTo(start); // no offset: the last direction stays
    // With a dead zone of 0 even a zero offset raises an event. It has no direction of its own, so
    // it repeats the one from the (30, 30) case with a strength of 0.
    EXPECT_NEAR(log.directions.back().z, 0.70710678f, 1e-5f);
    EXPECT_FLOAT_EQ(log.strengths.back(), 0);
}

TEST_F(InputManagerTest, ATouchStartingOnAButtonStartsNoDrag) {
    Make(0.1f, 0.3f);
    {
        engine::BuildScope scope;
        engine::Canvas* canvas = uitest::MakeCanvas();
        // Positions on the canvas count from the screen's centre: 540 + 0 and 960 - 360 give (540,
        // 600), so a press at `start` lands on the button.
        uitest::MakeImage(canvas->transform(), "Button", {0, -360}, {300, 200}); // at screen (540, 600)
    }
    Press(start);
    // 300 px is far beyond the 108 px dead zone, so what stops the drag is where the touch began,
    // not how far it moved.
    MoveTo(start + Vector2(300, 0));
    Release();
    EXPECT_TRUE(log.touches.empty());
    EXPECT_TRUE(log.directions.empty());
    EXPECT_FALSE(manager->IsDragging());

    Press(start + Vector2(0, 500)); // beside the button it works
    MoveTo(start + Vector2(300, 500));
    // The log was still empty before this press, so these counts come from the second touch alone.
    EXPECT_EQ(log.touches, std::vector<bool>{true});
    EXPECT_EQ(log.directions.size(), 1u);
}

TEST_F(InputManagerTest, WithFreeMoveTheCentreIsPulledBehindAFingerBeyondTheLargestDrag) {
    Make(0.0f, 0.1f); // largest drag 108 px
    manager->_freeMove = true;
    // The speed is high enough for the centre to catch up within the single frame that MoveTo
    // steps.
    manager->_handleFollowSpeed = 1000; // follows at once
    Press(start);
    MoveTo(start + Vector2(50, 0));
    EXPECT_EQ(manager->CenterPos(), Vector3(540, 600, 0)) << "inside the largest drag the centre stays";
    MoveTo(start + Vector2(300, 0));
    // The finger is at 540 + 300 = 840, and the centre trails it by the largest drag of 108, at
    // 732.
    EXPECT_NEAR(manager->CenterPos().x, 540 + 300 - 108, 1e-3f);
}

TEST_F(InputManagerTest, TheProviderFindsTheScenesManagerOrMakesOneThatOutlivesScenes) {
    auto* provider = engine::AssetDatabase::Create<InputProvider>("Input");
    Make(0.1f, 0.3f);
    EXPECT_EQ(provider->GetInputManager(), manager);
    int touches = 0;
    provider->OnTouch().Add([&touches](bool) { ++touches; });
    Press(start);
    EXPECT_EQ(touches, 1) << "subscribing through the provider reaches the manager";

    // The provider has already returned this manager once. After the step it has to notice that
    // the manager is gone and make a new one instead of handing out the old pointer.
    engine::Destroy(manager->gameObject());
    world.Step();
    InputManager* made = provider->GetInputManager();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, manager);
    EXPECT_EQ(provider->GetInputManager(), made) << "cached";
    // This scene builds nothing, so getting the same pointer after the load means the provider's
    // manager itself survived.
    world.RegisterScene("Other", [] {});
    ASSERT_TRUE(world.LoadScene("Other"));
    EXPECT_EQ(provider->GetInputManager(), made) << "kept across scene loads";
}
