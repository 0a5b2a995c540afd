/*
 * Tests steering by dragging and the box collider that stretches while the fighter runs. Simulated
 * pointer events pass through the input objects to the steering component, which sets the body's
 * velocity, turns the graphics and raises its moving event; the scaler follows the same touch
 * state. Some tests skip the pointer and call the steering's touch and drag handlers directly. One
 * fixture wires all of it for both suites, and a first step is needed before pointer input is
 * heard.
 */
#include "game/player/PlayerHandMovement.h"
#include "engine/animation/Animator.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"
#include "game/framework/InputManager.h"
#include "game/framework/InputProvider.h"
#include "game/player/PlayerColliderScaler.h"
#include "tests/engine/ui/UITestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct PlayerHandMovementTest : ::testing::Test {
    engine::testing::World world;
    PlayerHandMovement* steering = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Transform* graphics = nullptr;
    engine::BoxCollider* box = nullptr;
    PlayerColliderScaler* scaler = nullptr;
    InputProvider* provider = nullptr;
    // Each value the moving event has raised, in order, so a repeated notification shows as an
    // extra entry.
    std::vector<bool> moving;

    void SetUp() override {
        uitest::ResetFrontEnd();
        engine::Input::Install();
        provider = engine::AssetDatabase::Create<InputProvider>("Input");
        engine::BuildScope scope;
        auto* input = world.Create("InputManager")->AddComponent<InputManager>();
        input->_dragMin = 0.05f;
        input->_dragMax = 0.2f;
        auto* go = world.Create("Fighter");
        body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        box = go->AddComponent<engine::BoxCollider>();
        graphics = world.Create("Graphics", go->transform())->transform();
        steering = go->AddComponent<PlayerHandMovement>();
        steering->body = body;
        steering->graphics = graphics;
        steering->inputProvider = provider;
        steering->MovingEvent.Add([this](bool m) { moving.push_back(m); });
        scaler = go->AddComponent<PlayerColliderScaler>();
        scaler->playerHandMovement = steering;
        scaler->boxCollider = box;
    }
    void TearDown() override {
        // Objects go before the assets, so the steering is torn down while the input provider it
        // points to still exists.
        world.runtime().DestroyAll();
        uitest::ResetFrontEnd();
        engine::AssetDatabase::Clear();
    }
};

using PlayerColliderScalerTest = PlayerHandMovementTest;

} // namespace

TEST_F(PlayerHandMovementTest, DraggingRunsTheFighterAlongXAndReleasingStopsItFacingTheCamera) {
    world.Step(); // subscribes on its first frame
    engine::Input::SimulatePointerDown({540, 500});
    world.Step();
    // Touching down alone reports moving, before any drag has given a direction.
    EXPECT_EQ(moving, std::vector<bool>{true});
    engine::Input::SimulatePointerMove({840, 560}); // right and a little up
    world.Step();
    // The goal is 10 × the direction's x, (300, 60) normalised; one frame takes dt × 5 of the way.
    const float goal = 10 * 300 / std::sqrt(300.0f * 300.0f + 60.0f * 60.0f);
    // The goal is 3000 / 305.9, about 9.81, and one frame takes 5/60 of it, so the first velocity
    // is about 0.82.
    EXPECT_NEAR(body->velocity().x, goal * kFrame * 5, 1e-4f);
    EXPECT_EQ(body->velocity().z, 0);
    // The look direction takes the full goal at once; only the velocity is eased.
    EXPECT_NEAR(steering->LookDirection().x, goal, 1e-4f);
    world.StepSeconds(1);
    EXPECT_NEAR(body->velocity().x, goal, 0.1f);
    EXPECT_GT(graphics->forward().x, 0.99f) << "the model turned to the run";

    engine::Input::SimulatePointerUp();
    world.Step();
    EXPECT_EQ(moving, (std::vector<bool>{true, false}));
    // Releasing zeroes the velocity within one frame without easing, while the model needs the
    // following half second to turn round.
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 0));
    EXPECT_EQ(steering->LookDirection(), Vector3(0, 0, -1));
    world.StepSeconds(0.5f);
    EXPECT_LT(graphics->forward().z, -0.99f) << "facing the camera";
}

TEST_F(PlayerHandMovementTest, ADragWithNoSidewaysPartBrakesAndTurnsTheModelToTheIdentity) {
    body->SetVelocity(Vector3(6, 0, 0));
    graphics->SetRotation(engine::Mathf::Euler(0, 90, 0));
    for (int i = 0; i < 120; ++i) {
        // Repeated every frame because each drag call only brakes by a share. At a twelfth per
        // frame, 6 units per second falls to about 0.0002 after 120 frames.
        steering->OnDrag(Vector3(0, 0, 1), 1);
        world.Step();
    }
    EXPECT_NEAR(body->velocity().x, 0, 0.01f);
    EXPECT_LT(engine::Mathf::Angle(graphics->rotation(), engine::Quaternion(1, 0, 0, 0)), 0.5f);
}

TEST_F(PlayerColliderScalerTest, RunningStretchesTheBoxBackwardsAndAReleaseShrinksFromWhereItIs) {
    world.Step();
    steering->OnTouch(true);
    world.StepSeconds(0.5f);
    EXPECT_EQ(box->size, Vector3(1, 1, 2));
    // The front face stays put: -0.5 + 2/2 = 0.5, the same as the resting 0 + 1/2. Only the back
    // moves, from -0.5 to -1.5.
    EXPECT_EQ(box->center, Vector3(0, 0, -0.5f));

    steering->OnTouch(false);
    world.StepSeconds(0.2f);
    steering->OnTouch(true); // half-way back, running again
    const float from = box->size.z;
    // Makes sure the box is caught part-way, otherwise the checks for a jump below would prove
    // nothing.
    ASSERT_GT(from, 1.2f);
    ASSERT_LT(from, 1.8f);
    world.Step();
    EXPECT_GT(box->size.z, from) << "growing again from the partly shrunk size, no jump";
    // Less than 0.1 in one frame rules out a jump to the full size, and the check above rules out
    // a restart from 1.
    EXPECT_LT(box->size.z, from + 0.1f);
    steering->OnTouch(false);
    const float stretched = box->size.z;
    world.Step();
    EXPECT_LT(box->size.z, stretched);
    EXPECT_GT(box->size.z, stretched - 0.1f) << "the release shrinks from the current size";
    world.StepSeconds(0.5f);
    EXPECT_EQ(box->size, Vector3(1, 1, 1));
    EXPECT_EQ(box->center, Vector3(0, 0, 0));
}
