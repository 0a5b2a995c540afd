// The physics step looks again only at what changed; these are the changes it must not miss:
// bodies that come and go under colliders, parents that change, parents that move, and bodies the
// step itself moved.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/physics/PhysicsWorld.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::PhysicsFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

struct PhysicsSync : PhysicsFixture {
    // The name of what a downward ray at x = `x` from high up hits first ("" for nothing).
    std::string HitBelow(float x) {
        RaycastHit hit;
        if (!Physics::Raycast(Vector3(x, 50, 0), Vector3(0, -1, 0), hit)) return "";
        return hit.collider->name();
    }
};

} // namespace

TEST_F(PhysicsSync, ABodyAddedOrRemovedLaterTakesOrLeavesItsCollider) {
    GameObject* crate = Box("Crate", Vector3(0, 5, 0));
    world.Step(3);
    EXPECT_EQ(crate->transform()->position().y, 5) << "a collider without a body stays put";

    auto* body = crate->AddComponent<Rigidbody>();
    world.Step(10);
    EXPECT_LT(crate->transform()->position().y, 5) << "the new body carries the collider it found";
    EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), body);

    engine::Destroy(body);
    world.Step(); // gone at the end of this frame
    const float fallen = crate->transform()->position().y;
    world.Step(10);
    EXPECT_EQ(crate->transform()->position().y, fallen) << "without its body the collider is static again";
    EXPECT_EQ(HitBelow(0), "Crate") << "and still found by queries";
}

TEST_F(PhysicsSync, ReparentingOrABodyUpTheHierarchyChangesWhichBodyATriggerBelongsTo) {
    // Colliders of one body never trigger each other.
    GameObject* fighter = Box("Fighter", Vector3(0));
    fighter->AddComponent<Rigidbody>()->useGravity = false;
    GameObject* reach = Box("Reach", Vector3(0), Vector3(3), true);
    reach->transform()->SetParent(fighter->transform());
    Record(reach);
    world.Step(2);
    EXPECT_THAT(Take(), IsEmpty());

    reach->transform()->SetParent(nullptr);
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("Reach+Fighter")) << "moved out from under the body";
    reach->transform()->SetParent(fighter->transform());
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("Reach-Fighter")) << "and back";

    // Under a holder without a body, beside a static hand: both pairs count...
    GameObject* holder = world.Create("Holder");
    reach->transform()->SetParent(holder->transform());
    GameObject* hand = Box("Hand", Vector3(0), Vector3(0.5f));
    hand->transform()->SetParent(holder->transform());
    world.Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("Reach+Fighter", "Reach+Hand"));
    // ...until the holder gets a body of its own, which the trigger and the hand then share.
    holder->AddComponent<Rigidbody>()->isKinematic = true;
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("Reach-Hand"));
}

TEST_F(PhysicsSync, QueriesFollowEveryKindOfMove) {
    struct Case {
        const char* what;
        std::function<GameObject*(PhysicsSync&)> build;
        std::function<void(PhysicsSync&, GameObject*)> move;
        float expectedX;
    };
    const Case cases[] = {
        {"a static collider whose grandparent the game moved",
         [](PhysicsSync& f) {
             GameObject* top = f.world.Create("Top");
             GameObject* mid = f.world.Create("Mid");
             mid->transform()->SetParent(top->transform());
             f.Box("Shelf", Vector3(0))->transform()->SetParent(mid->transform());
             return top;
         },
         [](PhysicsSync&, GameObject* top) { top->transform()->SetPosition(Vector3(7, 0, 0)); }, 7},
        {"a dynamic body the step carried sideways",
         [](PhysicsSync& f) {
             GameObject* puck = f.Box("Puck", Vector3(0));
             puck->AddComponent<Rigidbody>()->useGravity = false;
             return puck;
         },
         [](PhysicsSync& f, GameObject* puck) {
             puck->GetComponent<Rigidbody>()->SetVelocity(Vector3(50, 0, 0));
             f.world.Step(5);
         },
         5},
        {"a body turned kinematic and sent elsewhere",
         [](PhysicsSync& f) {
             GameObject* lift = f.Box("Lift", Vector3(0));
             lift->AddComponent<Rigidbody>()->useGravity = false;
             return lift;
         },
         [](PhysicsSync& f, GameObject* lift) {
             auto* body = lift->GetComponent<Rigidbody>();
             body->isKinematic = true;
             body->MovePosition(Vector3(-4, 0, 0));
             f.world.Step();
         },
         -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* root = c.build(*this);
        world.Step();
        ASSERT_NE(HitBelow(0), "");
        c.move(*this, root);
        EXPECT_NE(HitBelow(c.expectedX), "") << "found where it is now";
        EXPECT_EQ(HitBelow(0), "") << "and no longer where it was";
        engine::Destroy(root);
        world.Step();
    }
}
