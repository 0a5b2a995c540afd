/*
 * Builds small rigs of boxes tied together by joints, steps them at 0.02 s a frame and checks
 * where the bodies end up, when they sleep and when a joint counts as active. Body makes a box
 * with a rigidbody, Join ties a child to a parent, and Chain repeats both to form a row. Joints
 * are configured after they are added but before the next Step, so the simulation first meets them
 * complete.
 */
#include "engine/physics/Joint.h"
#include "engine/core/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Joint;
using engine::Rigidbody;
using engine::Vector3;

namespace {
struct JointTest : physics_test::PhysicsFixture {
    Rigidbody* Body(const char* name, Vector3 at, Vector3 size, bool kinematic = false) {
        engine::GameObject* go = Box(name, at, size);
        auto* body = go->AddComponent<Rigidbody>();
        body->isKinematic = kinematic;
        return body;
    }
    // The Joint component lives on the child, and the anchor is a point in the child's local
    // space.
    static Joint* Join(Rigidbody* child, Rigidbody* parent, Vector3 anchor, Joint::Kind kind) {
        auto* j = child->gameObject()->AddComponent<Joint>();
        j->connectedBody = parent;
        j->anchor = anchor;
        j->kind = kind;
        return j;
    }
    static engine::PhysicsWorld* Physics() { return engine::PhysicsWorld::Current(); }
    /// A row of `n` flat links 0.6 apart along x at height y, each joined to the one before.
    std::vector<Rigidbody*> Chain(int n, float y, Joint::Kind kind) {
        std::vector<Rigidbody*> chain;
        for (int i = 0; i < n; ++i) {
            chain.push_back(Body("Link", {static_cast<float>(i) * 0.6f, y, 0}, Vector3(0.5f, 0.25f, 0.25f)));
            // The first link has no predecessor, so n links get n - 1 joints. The anchor lies
            // midway between centres: link 1 at x = 0.6 is held at x = 0.3, in the middle of the
            // 0.1 gap between the boxes.
            if (i > 0) Join(chain[i], chain[i - 1], {-0.3f, 0, 0}, kind);
        }
        return chain;
    }
};
} // namespace

TEST_F(JointTest, AHangingBodyStaysOnItsAnchorInsteadOfFalling) {
    Rigidbody* top = Body("Top", {0, 5, 0}, Vector3(0.4f), true);
    Rigidbody* bob = Body("Bob", {0, 4, 0}, Vector3(0.3f, 1, 0.3f));
    // Half the bob's height above its centre puts the anchor at y = 4.5 in the world.
    Joint* joint = Join(bob, top, {0, 0.5f, 0}, Joint::Kind::ConeTwist);
    joint->swingSpan1 = joint->swingSpan2 = 90;
    bob->AddForce(Vector3(4, 0, 0), engine::ForceMode::VelocityChange); // swing it
    // 100 steps of 0.02 s are 2 s, long enough for a body without a joint to drop far away.
    world.Step(100);
    EXPECT_TRUE(joint->IsActive());
    // Maps the local anchor through the bob's current pose; however far it has swung, this point
    // should still be at its starting place.
    const Vector3 hinge = bob->transform()->TransformPoint(Vector3(0, 0.5f, 0));
    EXPECT_LT(glm::length(hinge - Vector3(0, 4.5f, 0)), 0.05f) << "the anchor holds";
    EXPECT_LT(std::abs(bob->position().y - 4.0f), 1.0f) << "a free body would have fallen about 20 units";
}

TEST_F(JointTest, AHingeKeepsItsBodyWithinItsLimits) {
    Rigidbody* top = Body("Top", {0, 5, 0}, Vector3(0.4f), true);
    Rigidbody* arm = Body("Arm", {0, 4, 0}, Vector3(0.3f, 1, 0.3f));
    Joint* joint = Join(arm, top, {0, 0.5f, 0}, Joint::Kind::Hinge);
    joint->axis = Vector3(1, 0, 0);
    joint->lowLimit = -30;
    joint->highLimit = 30;
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        // Pushed anew before each step, so the arm feels a steady sideways pull rather than one
        // kick.
        arm->AddForce(Vector3(0, 0, 3), engine::ForceMode::Acceleration);
        world.Step();
        const Vector3 down = arm->rotation() * Vector3(0, -1, 0);
        // Angle between the arm and straight down: (0, -1, 0) gives 0 degrees. Taking the absolute
        // z makes a swing to either side count alike, which suits the symmetric limits.
        widest = std::max(widest, std::atan2(std::abs(down.z), -down.y) * engine::Mathf::Rad2Deg);
        EXPECT_NEAR(down.x, 0, 0.02f) << "turns about x only";
    }
    EXPECT_GT(widest, 10.0f) << "the push swings it";
    EXPECT_LT(widest, 36.0f) << "but not past the 30 degree limit";
}

TEST_F(JointTest, AJointedChainLandsAndSleeps) {
    // One unit thick and centred at -0.5, so its upper face is at y = 0. A link lying flat on it
    // has its centre at 0.125.
    Box("Floor", {0, -0.5f, 0}, Vector3(20, 1, 20));
    std::vector<Rigidbody*> chain = Chain(4, 3, Joint::Kind::ConeTwist);
    // Only the first link is pushed; the others are pulled along through the joints.
    chain[0]->AddForce(Vector3(2, 3, 1), engine::ForceMode::VelocityChange);
    world.Step(30);
    EXPECT_EQ(Physics()->activeJointCount(), 3);
    EXPECT_FALSE(chain[0]->IsSleeping());
    world.Step(300);
    for (Rigidbody* link : chain) {
        EXPECT_TRUE(link->IsSleeping()) << "at rest and asleep";
        EXPECT_GT(link->position().y, 0.05f) << "lying on the floor, not through it";
        EXPECT_LT(link->position().y, 0.6f);
    }
}

TEST_F(JointTest, AJointWaitsForBothBodiesAndLetsGoWhenOneLeaves) {
    Rigidbody* a = Body("A", {0, 2, 0}, Vector3(0.5f));
    Rigidbody* b = Body("B", {0, 1, 0}, Vector3(0.5f));
    a->useGravity = b->useGravity = false;
    // Disabled before the joint is made, so the first step finds only one of the two bodies taking
    // part.
    b->SetEnabled(false);
    Joint* joint = Join(a, b, {0, -0.5f, 0}, Joint::Kind::Hinge);
    world.Step();
    EXPECT_FALSE(joint->IsActive()) << "its other body takes no part yet";
    b->SetEnabled(true);
    world.Step();
    EXPECT_TRUE(joint->IsActive());
    b->isKinematic = true; // the body is rebuilt: the joint is rebuilt with it
    world.Step();
    EXPECT_TRUE(joint->IsActive());
    engine::Destroy(b->gameObject());
    world.Step(2);
    EXPECT_FALSE(joint->IsActive());
    EXPECT_EQ(Physics()->activeJointCount(), 0);
    engine::Destroy(a->gameObject());
    world.Step();
    EXPECT_EQ(engine::PhysicsWorld::Current(), nullptr) << "the last joint and body gone: the world goes";
}

// Jointed bodies have a shorter calm spell before they sleep than lone ones: a chain dropped flat
// onto the floor sleeps well before a lone box dropped beside it, which keeps the longer spell.
TEST_F(JointTest, AJointedChainFallsAsleepSoonerThanALoneBody) {
    Box("Floor", {0, -0.5f, 0}, Vector3(20, 1, 20));
    std::vector<Rigidbody*> chain = Chain(3, 0.4f, Joint::Kind::Hinge);
    // Same size and drop height as the links but clear of them at x = -3, so it lands when they do
    // and only the sleep delay differs.
    Rigidbody* lone = Body("Lone", {-3, 0.4f, 0}, Vector3(0.5f, 0.25f, 0.25f));
    const auto chainAsleep = [&] {
        return std::all_of(chain.begin(), chain.end(), [](Rigidbody* b) { return b->IsSleeping(); });
    };
    // The boxes start with their undersides 0.275 above the floor, a fall of roughly 0.24 s.
    world.StepSeconds(0.3f); // landed
    EXPECT_FALSE(chainAsleep());
    EXPECT_FALSE(lone->IsSleeping());
    world.StepSeconds(1.2f);
    EXPECT_TRUE(chainAsleep()) << "about 0.8 s after it came to rest";
    EXPECT_FALSE(lone->IsSleeping()) << "a lone body waits longer";
    world.StepSeconds(2.0f);
    EXPECT_TRUE(lone->IsSleeping());
    for (Rigidbody* link : chain)
        EXPECT_LT(link->position().y, 0.2f) << "lying on the floor";
}
