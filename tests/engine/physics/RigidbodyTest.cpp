/*
 * Checks how a Rigidbody moves its GameObject, by stepping a small world and comparing positions
 * and velocities with hand-worked numbers. Test bodies are built with a shape first, then a
 * Rigidbody through Body() or AddComponent, then settings and pushes. Nothing moves by simulation
 * until world.Step() runs, and the expected values take one step as 0.02 s. Parameterized suites
 * cover force modes, axis constraints and coming to rest, each driven by a table of cases. The
 * single tests cover kinematic bodies, moves made through the transform, parenting, activation,
 * layers and destruction.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/core/Mathf.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

using PhysicsBody = PhysicsFixture;

// Gravity is on unless the caller turns it off. Tests that compare exact velocities pass false, so
// that the push under test is the only thing changing the velocity.
Rigidbody* Body(GameObject* go, bool gravity = true) {
    auto* b = go->AddComponent<Rigidbody>();
    b->useGravity = gravity;
    return b;
}

// The two expected velocities separate modes that act inside the call from modes that are gathered
// up and applied over the next step.
struct PushCase {
    ForceMode mode;
    float mass;
    Vector3 push;
    Vector3 velocityAtOnce; // right after the call
    Vector3 velocityAfterOneStep;
};

class PhysicsPushes : public PhysicsFixture, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PhysicsPushes, ChangeVelocityAsTheModeSays) {
    const PushCase& c = GetParam();
    GameObject* go = Box("Crate", Vector3(0, 10, 0));
    Rigidbody* body = Body(go, /*gravity=*/false);
    body->mass = c.mass;
    // With gravity off this step leaves the crate at rest at x = 0. The position check at the end
    // relies on that, since it counts the travel of one step only.
    world.Step();
    body->AddForce(c.push, c.mode);
    // Impulse and VelocityChange must show here, before any step has run. Force and Acceleration
    // must still read zero.
    EXPECT_NEAR(glm::distance(body->velocity(), c.velocityAtOnce), 0.0f, 1e-5f);
    world.Step();
    EXPECT_NEAR(glm::distance(body->velocity(), c.velocityAfterOneStep), 0.0f, 1e-4f);
    // The whole step is travelled at the new velocity, not at an average of old and new: a
    // velocity of 20 gives 20 * 0.02 = 0.4.
    EXPECT_NEAR(go->transform()->position().x, c.velocityAfterOneStep.x * 0.02f, 1e-4f)
        << "the body moved by the new velocity over the step";
}

// An impulse is divided by mass, 20 / 4 = 5. A force also acts over the step, 200 * 0.02 / 4 = 1.
// An acceleration leaves mass out, 200 * 0.02 = 4.
INSTANTIATE_TEST_SUITE_P(
    Modes, PhysicsPushes,
    ::testing::Values(
        // PhysicsPushes on bodies in the game are velocity changes: the same for light and heavy bodies.
        PushCase{ForceMode::VelocityChange, 0.1f, Vector3(20, 0, 0), Vector3(20, 0, 0), Vector3(20, 0, 0)},
        PushCase{ForceMode::VelocityChange, 1.0f, Vector3(20, 0, 0), Vector3(20, 0, 0), Vector3(20, 0, 0)},
        PushCase{ForceMode::VelocityChange, 80.0f, Vector3(20, 0, 0), Vector3(20, 0, 0), Vector3(20, 0, 0)},
        PushCase{ForceMode::Impulse, 4.0f, Vector3(20, 0, 0), Vector3(5, 0, 0), Vector3(5, 0, 0)},
        PushCase{ForceMode::Force, 4.0f, Vector3(200, 0, 0), Vector3(0), Vector3(1, 0, 0)},
        PushCase{ForceMode::Acceleration, 4.0f, Vector3(200, 0, 0), Vector3(0), Vector3(4, 0, 0)}));

TEST_F(PhysicsBody, TorqueVelocityChangeSpinsRegardlessOfMassUpToTheSpinLimit) {
    Rigidbody* light = Body(Box("Light", Vector3(0, 10, 0)), false);
    Rigidbody* heavy = Body(Box("Heavy", Vector3(5, 10, 0)), false);
    heavy->mass = 50;
    for (Rigidbody* b : {light, heavy})
        b->AddTorque(Vector3(0, 3, 0), ForceMode::VelocityChange);
    // The spin is readable straight after the call, before any step. The later checks use looser
    // bounds because a step may take a little off it.
    EXPECT_EQ(light->angularVelocity(), Vector3(0, 3, 0));
    world.Step();
    EXPECT_NEAR(light->angularVelocity().y, heavy->angularVelocity().y, 1e-4f);
    EXPECT_GT(light->angularVelocity().y, 2.9f);

    // A spin of 300 is meant to be far above the limit. The check is on the length of the whole
    // vector, so the y spin from before counts towards the limit too.
    light->AddTorque(Vector3(300, 0, 0), ForceMode::VelocityChange);
    world.Step();
    EXPECT_LE(glm::length(light->angularVelocity()), light->maxAngularVelocity + 1e-3f);
}

// positionFrozen is indexed x, y, z. Rotation has a single flag, because these cases freeze either
// the whole rotation or none of it.
struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    bool positionFrozen[3];
    bool rotationFrozen;
};

class PhysicsFreezes : public PhysicsFixture, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(PhysicsFreezes, FrozenAxesStayPutWhileFreeAxesMove) {
    const FreezeCase& c = GetParam();
    GameObject* go = Box("Fighter", Vector3(1, 10, 2));
    // Gravity stays on so that a frozen y axis has to hold against it as well as against the
    // pushes.
    Rigidbody* body = Body(go); // gravity on
    body->constraints = c.constraints;
    const Vector3 start = go->transform()->position();
    const Quaternion startRot = go->transform()->rotation();
    for (int i = 0; i < 10; ++i) {
        // The push is repeated each step, so a free axis speeds up by about 1 per step. Along x
        // that gives 0.02 * (1 + 2 + ... + 10) = 1.1 of travel. On y gravity takes back about 0.2
        // per step, which still leaves a clear upward move.
        body->AddForce(Vector3(1, 1, 1), ForceMode::VelocityChange);
        body->AddTorque(Vector3(1, 2, 3), ForceMode::VelocityChange);
        world.Step();
    }
    const Vector3 end = go->transform()->position();
    for (int axis = 0; axis < 3; ++axis) {
        if (c.positionFrozen[axis]) {
            // The comparison is exact on purpose: a frozen axis may not drift even by a rounding
            // error, and a tolerance would hide a slow creep.
            EXPECT_EQ(end[axis], start[axis]) << "axis " << axis;
            EXPECT_EQ(body->velocity()[axis], 0.0f) << "axis " << axis;
        } else {
            EXPECT_GT(std::abs(end[axis] - start[axis]), 0.05f) << "axis " << axis;
        }
    }
    if (c.rotationFrozen) {
        EXPECT_EQ(go->transform()->rotation(), startRot);
        EXPECT_EQ(body->angularVelocity(), Vector3(0));
    } else {
        // The angle is in degrees.
        EXPECT_GT(Mathf::Angle(go->transform()->rotation(), startRot), 5.0f);
    }
}

// Position shows that a body held in place can still turn. AllMinusY expects the same as
// XZRotation but builds its value by clearing one flag from FreezeAll, so it also checks that the
// flags combine and mask correctly.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsFreezes,
    ::testing::Values(FreezeCase{"None", RigidbodyConstraints::None, {false, false, false}, false},
                      FreezeCase{"X", RigidbodyConstraints::FreezePositionX, {true, false, false}, false},
                      // The fighter walking: x and z held, y free so it can fall onto floors, no turning.
                      FreezeCase{"XZRotation",
                                 RigidbodyConstraints::FreezePositionX |
                                     RigidbodyConstraints::FreezePositionZ |
                                     RigidbodyConstraints::FreezeRotation,
                                 {true, false, true},
                                 true},
                      FreezeCase{"Position", RigidbodyConstraints::FreezePosition, {true, true, true}, false},
                      FreezeCase{"All", RigidbodyConstraints::FreezeAll, {true, true, true}, true},
                      FreezeCase{"AllMinusY",
                                 RigidbodyConstraints::FreezeAll & ~RigidbodyConstraints::FreezePositionY,
                                 {true, false, true},
                                 true}),
    [](const auto& p) { return std::string(p.param.name); });

// Only cases with settles set go on to the sleeping checks. The others end once the body is known
// to lie on the floor.
struct RestCase {
    const char* name;
    bool sphere;
    Vector3 push;
    bool settles; // a ball keeps rolling (nothing slows a roll but spin drag), a box comes to rest
};

class PhysicsResting : public PhysicsFixture, public ::testing::WithParamInterface<RestCase> {};

TEST_P(PhysicsResting, LooseBodyFallsAndStaysOnTheFloor) {
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(60, 1, 60)); // top at y = 0
    GameObject* part = world.Create("Part");
    part->transform()->SetPosition(Vector3(0, 4, 0));
    // The ball rests with its centre at 0.25. The box has half sizes 0.3, 0.25 and 0.2, so
    // whichever face it lands on, its centre ends between 0.2 and 0.3. One pair of bounds, 0.15 to
    // 0.35, therefore fits all cases.
    if (GetParam().sphere)
        part->AddComponent<SphereCollider>()->radius = 0.25f;
    else
        part->AddComponent<BoxCollider>()->size = Vector3(0.6f, 0.5f, 0.4f);
    Rigidbody* body = Body(part);
    body->AddForce(GetParam().push, ForceMode::VelocityChange);
    body->AddTorque(Vector3(2, 0, 1), ForceMode::VelocityChange);

    // Long enough for the highest throw. FlungBox rises for about 0.8 s to a little over 7, then
    // needs about 1.2 s to come down. The floor reaches 30 to each side, so a ball rolling at
    // about 4 per second is still on it.
    world.StepSeconds(3.0f);
    float y = part->transform()->position().y;
    EXPECT_GT(y, 0.15f) << "on the floor, not in it";
    EXPECT_LT(y, 0.35f) << "it fell all the way";
    if (!GetParam().settles) return;
    // A fatal assertion, because the checks below mean nothing for a body that is still moving.
    ASSERT_TRUE(world.StepUntil([&] { return body->IsSleeping(); }, 50 * 20)) << "it came to rest";
    // The height is read again, since the box may have tipped onto another face after the first
    // reading. This value is the baseline for the exact comparison below.
    y = part->transform()->position().y;
    EXPECT_GT(y, 0.15f);
    EXPECT_LT(y, 0.35f);
    EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-3f);
    world.Step(50);
    EXPECT_EQ(part->transform()->position().y, y) << "a resting body stays put";
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsResting,
                         ::testing::Values(RestCase{"Box", false, Vector3(0), true},
                                           RestCase{"FlungBox", false, Vector3(3, 8, 0), true},
                                           RestCase{"FlungBall", true, Vector3(-4, 6, 0), false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsBody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    GameObject* pusher = Box("Pusher", Vector3(-3, 0.5f, 0));
    Rigidbody* kin = Body(pusher);
    // Set before the first step, so the pusher never takes part in a step as a dynamic body.
    kin->isKinematic = true;
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    GameObject* crate = Box("Crate", Vector3(0, 0.5f, 0));
    Body(crate);
    world.Step(10);
    EXPECT_EQ(pusher->transform()->position(), Vector3(-3, 0.5f, 0)) << "gravity does not move it";

    for (int i = 0; i < 50; ++i) { // walk it through the crate by moving its transform
        // 50 moves of 0.05 take the pusher from -3 to -0.5. Its front face then stands at x = 0,
        // so a crate that was pushed and not passed through has its centre near 0.5. The bound of
        // 0.45 allows a small overlap.
        pusher->transform()->SetPosition(pusher->transform()->position() + Vector3(0.05f, 0, 0));
        world.Step();
    }
    EXPECT_NEAR(pusher->transform()->position().x, -0.5f, 1e-4f);
    EXPECT_GT(crate->transform()->position().x, 0.45f) << "the crate was pushed ahead of it";

    kin->MovePosition(Vector3(-8, 0.5f, 0));
    EXPECT_NEAR(pusher->transform()->position().x, -0.5f, 1e-4f) << "the move happens in the physics step";
    world.Step();
    // The full 7.5 units are covered in one step and the target is hit exactly.
    EXPECT_EQ(pusher->transform()->position(), Vector3(-8, 0.5f, 0));
}

TEST_F(PhysicsBody, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
    GameObject* go = Box("Faller", Vector3(0, 50, 0));
    Rigidbody* body = Body(go);
    world.Step(10);
    // After 10 steps the speed is about -9.81 * 0.2 = -1.96. The measured value is kept, so the
    // check after the teleport does not depend on this estimate.
    const float vy = body->velocity().y;
    ASSERT_LT(vy, -1.5f);
    go->transform()->SetPosition(Vector3(7, 100, 0));
    world.Step();
    EXPECT_FLOAT_EQ(go->transform()->position().x, 7);
    // Gravity is added to the velocity first and the new velocity then moves the body: (-1.962 -
    // 0.196) * 0.02 puts it about 0.043 below 100. The jump of 50 units must not be turned into
    // speed.
    EXPECT_NEAR(go->transform()->position().y, 100 + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f);
}

TEST_F(PhysicsBody, WalkerMovedByItsTransformStaysOnTheFloor) {
    // An enemy walks by moving its transform along x while its body keeps it on the floor.
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    GameObject* walker = Box("Walker", Vector3(-5, 0.5f, 0), Vector3(0.8f, 1, 0.8f));
    Rigidbody* body = Body(walker);
    body->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ;
    // The distance from -5 to 5 at 0.05 per step takes all 200 steps.
    for (int i = 0; i < 200; ++i) {
        Vector3 p = walker->transform()->position();
        // y and z are written back as just read, so the walk replaces x only and the height stays
        // the one the simulation produced.
        walker->transform()->SetPosition(Vector3(Mathf::MoveTowards(p.x, 5.0f, 0.05f), p.y, p.z));
        world.Step();
    }
    Vector3 p = walker->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 5.0f);
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    EXPECT_EQ(p.z, 0.0f);
}

TEST_F(PhysicsBody, BodiesInAHierarchyEachFollowTheirOwnSimulation) {
    // A rig of bodies: the child body must not be carried along twice by its falling parent.
    // The child's body is made first, so creation order is not what gets the order right.
    GameObject* leg = Box("Leg", Vector3(3, 20, 0));
    Rigidbody* legBody = Body(leg);
    legBody->useGravity = false;
    GameObject* hip = Box("Hip", Vector3(0, 20, 0));
    Body(hip);
    // Parenting must leave the leg at its world position, since it is still expected at x = 3 and
    // y = 20 afterwards.
    leg->transform()->SetParent(hip->transform());
    world.Step(25);
    // 25 steps are 0.5 s, a fall of about 1.23. Stepping in slices of 0.02 s gives about 1.28,
    // which the tolerance of 0.1 covers.
    EXPECT_NEAR(hip->transform()->position().y, 20 - 0.5f * 9.81f * 0.5f * 0.5f, 0.1f);
    EXPECT_NEAR(leg->transform()->position().y, 20.0f, 1e-3f) << "the leg has no gravity and was not pushed";
    EXPECT_NEAR(leg->transform()->position().x, 3.0f, 1e-3f);
}

TEST_F(PhysicsBody, ReleasedPartIsPushedInTheFrameItIsActivated) {
    // A loose part hidden under an enemy is detached, activated and pushed in the same frame.
    GameObject* enemy = world.Create("Enemy");
    enemy->transform()->SetPosition(Vector3(0, 2, 0));
    GameObject* part = Box("Part", Vector3(0, 2, 0), Vector3(0.3f));
    part->transform()->SetParent(enemy->transform());
    part->SetActive(false);
    // The body is added while the part is inactive, so it first becomes active in the same frame
    // as the push.
    Rigidbody* body = Body(part);
    world.Step(3);
    part->transform()->SetParent(nullptr);
    part->SetActive(true);
    body->AddForce(Vector3(5, 5, 0), ForceMode::VelocityChange);
    world.Step();
    // One step at speed 5 is 0.1 along x. On y gravity takes a little off: (5 - 0.196) * 0.02 =
    // 0.096, hence the bound of 2.09. A push lost during activation would leave the part near its
    // start.
    EXPECT_NEAR(part->transform()->position().x, 0.1f, 1e-3f);
    EXPECT_GT(part->transform()->position().y, 2.09f);
}

TEST_F(PhysicsBody, TurningKinematicStopsTheBodyAndTurningBackLetsItFallAgain) {
    GameObject* go = Box("Enemy", Vector3(0, 30, 0));
    Rigidbody* body = Body(go);
    world.Step(10);
    body->isKinematic = true; // at death
    const float y = go->transform()->position().y;
    world.Step(10);
    EXPECT_EQ(go->transform()->position().y, y);
    body->AddForce(Vector3(0, 50, 0), ForceMode::VelocityChange);
    // The falling speed of about -1.96 is still reported while the body is kinematic. Had the push
    // counted, the value would be about 48.
    EXPECT_LT(body->velocity().y, 0.0f) << "pushes on a kinematic body are ignored";
    body->isKinematic = false;
    // Clears the speed kept from before, so the fall measured below starts from rest. Ten steps
    // then give a drop of about 0.2.
    body->SetVelocity(Vector3(0));
    world.Step(10);
    EXPECT_LT(go->transform()->position().y, y - 0.05f);
}

TEST_F(PhysicsBody, IgnoredLayersPassThroughEachOther) {
    Physics::IgnoreLayerCollision(3, 4);
    // Asked with the layers swapped, because the setting holds for the pair in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40))->layer = 4;
    GameObject* ghost = Box("Ghost", Vector3(0, 1, 0));
    // The layer is assigned after Box has built the shape, so the simulation has to honour a layer
    // that changes later.
    ghost->layer = 3;
    Body(ghost);
    GameObject* solid = Box("Solid", Vector3(5, 1, 0));
    Body(solid);
    world.StepSeconds(1.5f);
    // A free fall of 1.5 s covers about 11 units, so the ghost ends far below the floor. The solid
    // box on the default layer shows that the same floor still stops others.
    EXPECT_LT(ghost->transform()->position().y, -2.0f);
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsBody, DestroyingBodiesMidFlightIsSafe) {
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    std::vector<Ref<GameObject>> parts;
    for (int i = 0; i < 6; ++i) {
        GameObject* p = Box("Part" + std::to_string(i), Vector3(float(i) * 0.3f, 1.0f + float(i) * 0.4f, 0),
                            Vector3(0.3f));
        Body(p)->AddForce(Vector3(0, 5, 0), ForceMode::VelocityChange);
        // The delays run from 0 to 0.25 s, so the parts go one after another while their
        // neighbours are still flying. The loop of 30 steps, 0.6 s, outlasts the last delay.
        Destroy(p, 0.05f * float(i));
        // A Ref does not keep its object alive. It turns false once the object is destroyed, which
        // is how the loop below counts the survivors.
        parts.emplace_back(p);
    }
    int alive = 6;
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        (void)Physics::SphereCastAll(Vector3(0, 1, 0), 2, Vector3(0, 1, 0), 2); // queries between teardowns
        int now = 0;
        for (const auto& p : parts)
            now += p ? 1 : 0;
        // The count may stay or fall but not rise: a Ref that has gone false must not become true
        // again.
        EXPECT_LE(now, alive);
        alive = now;
    }
    EXPECT_EQ(alive, 0);
    // The query must not return colliders of destroyed parts.
    EXPECT_THAT(Physics::OverlapSphere(Vector3(0, 1, 0), 3), ::testing::SizeIs(1))
        << "only the floor is left";
}

} // namespace
