/*
 * Checks when trigger volumes report colliders entering and leaving, and to whom. Recorders
 * attached with Record() write to a log shared by the fixture, as own name, then + for enter or -
 * for exit, then the other object's name. Take() hands over that log and empties it, so each check
 * sees only what happened since the last one. Tests place shapes, change them between steps, then
 * step the world, because pairs are compared and reported inside the physics step. Occupants keeps
 * its own list instead, to test that enters and exits stay balanced when objects are destroyed.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/physics/PhysicsWorld.h"

#include <gmock/gmock.h>

#include <functional>

using namespace engine;
using physics_test::PhysicsFixture;
using physics_test::TriggerRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

/// Keeps the colliders inside its trigger the way the game's attackers do: add on enter, remove on exit.
class Occupants : public Component {
public:
    // Refs rather than raw pointers, because a destroyed collider sends no exit and its entry
    // stays in the list. Such an entry then reads as false.
    std::vector<Ref<Collider>> inside;
    int exits = 0;
    void OnTriggerEnter(Collider& other) override { inside.emplace_back(&other); }
    void OnTriggerExit(Collider& other) override {
        ++exits;
        // Removes one entry per exit, so a collider reported twice on entering would leave a
        // second entry behind and show up in Live().
        for (auto it = inside.begin(); it != inside.end(); ++it)
            if (it->get() == &other) {
                inside.erase(it);
                return;
            }
        // Reached only when no entry matched. It fails the running test, which makes every exit
        // also a check that its enter came first.
        ADD_FAILURE() << "exit for a collider that never entered: " << other.name();
    }
    // Counts the entries whose collider still exists. This can be less than inside.size(), since
    // entries of destroyed colliders are not removed.
    int Live() const {
        int n = 0;
        for (const auto& r : inside)
            n += r ? 1 : 0;
        return n;
    }
};

using PhysicsTrigger = PhysicsFixture;

TEST_F(PhysicsTrigger, EnterAndExitReachEveryComponentOfBothObjectsOncePerPairInThePhysicsStep) {
    // Filled by the two recorders that are given its address, with the phase in which each of
    // their callbacks ran.
    std::vector<Runtime::Phase> phases;
    GameObject* zone = Box("Zone", Vector3(0), Vector3(2), /*trigger=*/true);
    Record(zone)->phases = &phases;
    Record(zone); // a second component on the trigger's object
    GameObject* mover = Box("Mover", Vector3(5, 0, 0));
    // Kinematic, so the mover stays where its transform puts it instead of falling away from the
    // zone.
    mover->AddComponent<Rigidbody>()->isKinematic = true;
    Record(mover)->phases = &phases;

    world.Step(3);
    EXPECT_THAT(Take(), IsEmpty());

    mover->transform()->SetPosition(Vector3(0.5f, 0, 0));
    world.Step();
    // Each of the zone's two recorders reports once, followed by the mover's. The order is part of
    // the check: the trigger's side is told first.
    EXPECT_THAT(Take(), ElementsAre("Zone+Mover", "Zone+Mover", "Mover+Zone"));
    world.Step(5);
    EXPECT_THAT(Take(), IsEmpty()) << "staying inside reports nothing more";

    mover->transform()->SetPosition(Vector3(5, 0, 0));
    world.Step(3);
    EXPECT_THAT(Take(), ElementsAre("Zone-Mover", "Zone-Mover", "Mover-Zone"));
    for (Runtime::Phase p : phases)
        EXPECT_EQ(p, Runtime::Phase::Physics);
    // Two recorders write phases, each for one enter and one exit. The zone's second recorder has
    // no list, so its calls are not counted. Without this check the loop above would also pass on
    // an empty list.
    EXPECT_EQ(phases.size(), 4u);
}

TEST_F(PhysicsTrigger, OnlyTouchingShapesCountNotOverlappingBoundingBoxes) {
    // A sphere in the corner of a box: their bounding boxes overlap, the shapes do not.
    GameObject* zone = Box("Zone", Vector3(0), Vector3(2), true);
    Record(zone);
    GameObject* ball = world.Create("Ball");
    // The box corner is at (1, 1), so the ball's centre is 0.6 * sqrt(2) = 0.85 away from it, more
    // than the radius of 0.7. The ball's bounds start at 1.6 - 0.7 = 0.9 and do reach into the
    // box.
    ball->transform()->SetPosition(Vector3(1.6f, 1.6f, 0));
    ball->AddComponent<SphereCollider>()->radius = 0.7f;
    world.Step(2);
    EXPECT_THAT(Take(), IsEmpty());
    // Now the centre faces a side of the box at a distance of 0.5, which is less than the radius,
    // so the shapes touch.
    ball->transform()->SetPosition(Vector3(1.5f, 0, 0));
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("Zone+Ball"));
}

// Each case gives one way for a pair to begin without anything moving: the shapes overlap from the
// start and only their state changes.
struct BecomeActiveCase {
    const char* name;
    // Puts the collider "Thing" inside the trigger "Zone" in a dormant state; returns the wake-up.
    std::function<std::function<void()>(PhysicsFixture&, GameObject* zone, GameObject* thing)> prepare;
};

class PhysicsBecomeActiveInside : public PhysicsFixture,
                                  public ::testing::WithParamInterface<BecomeActiveCase> {};

TEST_P(PhysicsBecomeActiveInside, EntersOnTheNextStepAndOnlyOnce) {
    GameObject* zone = Box("Zone", Vector3(0), Vector3(3), true);
    GameObject* thing = Box("Thing", Vector3(0.2f, 0, 0));
    Record(zone);
    Record(thing);
    // Runs before the first step, so the overlap is dormant by the time the world first looks at
    // it.
    auto wake = GetParam().prepare(*this, zone, thing);
    world.Step(3);
    // Fatal, because an enter reported too early would make the checks after wake() meaningless.
    ASSERT_THAT(Take(), IsEmpty());
    wake();
    EXPECT_THAT(Take(), IsEmpty()) << "nothing is reported outside the physics step";
    world.Step();
    // Order is left open here, as this test is about both sides hearing exactly once.
    EXPECT_THAT(Take(), UnorderedElementsAre("Zone+Thing", "Thing+Zone"));
    world.Step(3);
    EXPECT_THAT(Take(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsBecomeActiveInside,
    ::testing::Values(BecomeActiveCase{"ObjectActivated",
                                       [](PhysicsFixture&, GameObject*, GameObject* thing) {
                                           thing->SetActive(false);
                                           return std::function<void()>([thing] { thing->SetActive(true); });
                                       }},
                      BecomeActiveCase{"ColliderEnabled",
                                       [](PhysicsFixture&, GameObject*, GameObject* thing) {
                                           // Only the collider is switched off. The object and its
                                           // recorder stay active, so the silence comes from the
                                           // shape alone.
                                           thing->GetComponent<Collider>()->SetEnabled(false);
                                           return std::function<void()>([thing] {
                                               thing->GetComponent<Collider>()->SetEnabled(true);
                                           });
                                       }},
                      BecomeActiveCase{"TriggerActivatedAroundIt",
                                       [](PhysicsFixture&, GameObject* zone, GameObject*) {
                                           // Here the trigger wakes around a collider that has
                                           // been active all along, so a newly active trigger must
                                           // also find what is already inside it.
                                           zone->SetActive(false);
                                           return std::function<void()>([zone] { zone->SetActive(true); });
                                       }},
                      BecomeActiveCase{"ParentActivated",
                                       [](PhysicsFixture& f, GameObject*, GameObject* thing) {
                                           // The thing's own active flag is left alone. It becomes
                                           // inactive, and active again, only through its parent.
                                           GameObject* parent = f.world.Create("Parent");
                                           thing->transform()->SetParent(parent->transform());
                                           parent->SetActive(false);
                                           return std::function<void()>(
                                               [parent] { parent->SetActive(true); });
                                       }},
                      BecomeActiveCase{"TriggerFlagTurnedOn",
                                       [](PhysicsFixture&, GameObject* zone, GameObject*) {
                                           // With the flag off these are two overlapping solid
                                           // shapes, which report nothing. Setting it back does
                                           // not enable or activate anything, so the change of
                                           // flag alone has to start the pair.
                                           zone->GetComponent<Collider>()->isTrigger = false;
                                           return std::function<void()>(
                                               [zone] { zone->GetComponent<Collider>()->isTrigger = true; });
                                       }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTrigger, ColliderSwitchedOffInsideEndsThePairForTheSideStillActive) {
    GameObject* zone = Box("Zone", Vector3(0), Vector3(3), true);
    GameObject* thing = Box("Thing", Vector3(0));
    Record(zone);
    Record(thing);
    world.Step();
    ASSERT_THAT(Take(), UnorderedElementsAre("Zone+Thing", "Thing+Zone"));

    thing->SetActive(false); // the thing's own components are inactive: only the zone hears of it
    world.Step(2);
    EXPECT_THAT(Take(), ElementsAre("Zone-Thing"));

    thing->SetActive(true);
    world.Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("Zone+Thing", "Thing+Zone"));

    thing->SetActive(false); // off and on again between two steps: the pair ends and starts again
    thing->SetActive(true);
    world.Step();
    // Both sides hear the exit this time, because the thing is active again when the step runs.
    // Both exits come before the new enters, so a handler that keeps a list drops the old entry
    // before adding the new one.
    EXPECT_THAT(Take(), ElementsAre("Zone-Thing", "Thing-Zone", "Zone+Thing", "Thing+Zone"));

    zone->GetComponent<Collider>()->SetEnabled(false); // the zone's object stays active: both hear
    world.Step(2);
    EXPECT_THAT(Take(), UnorderedElementsAre("Zone-Thing", "Thing-Zone"));
}

TEST_F(PhysicsTrigger, DestroyedOccupantLeavesSilentlyAndTheListStaysConsistent) {
    GameObject* zone = Box("Zone", Vector3(0), Vector3(4), true);
    auto* occupants = zone->AddComponent<Occupants>();
    GameObject* a = Box("A", Vector3(-1, 0, 0));
    GameObject* b = Box("B", Vector3(1, 0, 0));
    // Without gravity A stays inside the zone, so it can only leave by being destroyed.
    a->AddComponent<Rigidbody>()->useGravity = false;
    world.Step();
    ASSERT_EQ(occupants->Live(), 2);

    Destroy(a);
    world.Step(3); // torn down at the end of the first frame; later steps must not touch it
    // The entry for A is still in the list at this point, but its Ref is false, so Live() drops to
    // 1 without an exit.
    EXPECT_EQ(occupants->exits, 0) << "a destroyed collider gets no exit";
    EXPECT_EQ(occupants->Live(), 1);

    GameObject* c = Box("C", Vector3(-1, 0, 0)); // a newcomer where A was is a fresh entry
    world.Step();
    EXPECT_EQ(occupants->Live(), 2);

    b->transform()->SetPosition(Vector3(10, 0, 0));
    c->transform()->SetPosition(Vector3(-10, 0, 0));
    world.Step();
    // One exit each for B and C. A must not be added late, and the failure in OnTriggerExit would
    // catch an exit for a collider that is not listed.
    EXPECT_EQ(occupants->exits, 2);
    EXPECT_EQ(occupants->Live(), 0);
}

TEST_F(PhysicsTrigger, DestroyedTriggerEndsItsPairsSilently) {
    GameObject* zone = Box("Zone", Vector3(0), Vector3(4), true);
    GameObject* thing = Box("Thing", Vector3(0));
    // The list sits on the object inside the zone this time, so it is the trigger that disappears
    // from it.
    auto* occupants = thing->AddComponent<Occupants>();
    world.Step();
    ASSERT_EQ(occupants->Live(), 1);
    Destroy(zone);
    world.Step(3);
    EXPECT_EQ(occupants->exits, 0);
    EXPECT_EQ(occupants->Live(), 0);
    // A new trigger in the same place must start a pair of its own and not be mistaken for the
    // destroyed one.
    Box("Zone2", Vector3(0), Vector3(4), true);
    world.Step();
    EXPECT_EQ(occupants->Live(), 1);
}

TEST_F(PhysicsTrigger, TriggerDeactivatedByAHandlerStopsHearingAtOnce) {
    // A handler that closes the volume on the first touch (like a punch window); the second
    // component on the volume must not be called after its object went inactive.
    struct Closer : Component {
        // Changes the active state in the middle of event delivery, so the remaining calls for the
        // same pair have to check it again.
        void OnTriggerEnter(Collider&) override { gameObject()->SetActive(false); }
    };
    GameObject* zone = Box("Zone", Vector3(0), Vector3(3), true);
    // Added before the recorder so that it is called first. The other way round, the recorder
    // would log its enter before the zone was closed.
    zone->AddComponent<Closer>();
    Record(zone);
    GameObject* thing = Box("Thing", Vector3(0));
    Record(thing);
    world.Step();
    // The zone's recorder is skipped, but the thing still hears of the enter that had already
    // begun.
    EXPECT_THAT(Take(), ElementsAre("Thing+Zone"));
    world.Step(2);
    // The inactive zone ends the pair in a later step, and only the thing is still active to hear
    // it.
    EXPECT_THAT(Take(), ElementsAre("Thing-Zone"));
}

TEST_F(PhysicsTrigger, WhichPairsCount) {
    LayerMask::SetLayerName(8, "Ghosts");
    // Objects left on the default layer are on layer 0, so this keeps layer 8 apart from the
    // others in this test.
    Physics::IgnoreLayerCollision(8, 0);

    // The fighter: a body with its own collider and a trigger volume on a child.
    GameObject* fighter = Box("Fighter", Vector3(0));
    // Without gravity the fighter and the volume it carries stay in place, so the overlaps laid
    // out below hold for both steps.
    fighter->AddComponent<Rigidbody>()->useGravity = false;
    GameObject* reach = Box("Reach", Vector3(0), Vector3(3), true);
    reach->transform()->SetParent(fighter->transform());
    Record(reach);
    // A solid collider on the trigger's own object.
    reach->AddComponent<SphereCollider>()->radius = 0.1f;
    // A second trigger overlapping the first: one pair, reported once.
    Box("Other", Vector3(1, 0, 0), Vector3(1), true);
    // On a layer that ignores the trigger's layer.
    Box("Ghost", Vector3(-1, 0, 0))->layer = LayerMask::NameToLayer("Ghosts");
    // Disabled components hear nothing.
    GameObject* sleeper = Box("Sleeper", Vector3(0, 1, 0));
    // Only this component is disabled. The object and its collider stay active, so Reach still
    // reports the sleeper.
    Record(sleeper)->SetEnabled(false);

    world.Step(2);
    // Reach is silent about the fighter that carries it, about the solid sphere on its own object
    // and about Ghost. Other has no recorder, so its side of the pair does not appear.
    EXPECT_THAT(Take(), UnorderedElementsAre("Reach+Other", "Reach+Sleeper"));
}

TEST_F(PhysicsTrigger, TriggerRidingOnAFallingBodyFollowsIt) {
    GameObject* floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    Record(floor);
    GameObject* faller = Box("Faller", Vector3(0, 6, 0));
    faller->AddComponent<Rigidbody>();
    // Spans 5.2 to 5.4, just under the faller's lower face at 5.5, so it reaches the floor first
    // and does not overlap its own carrier.
    GameObject* feet = Box("Feet", Vector3(0, 5.3f, 0), Vector3(0.5f, 0.2f, 0.5f), true);
    feet->transform()->SetParent(faller->transform());
    Record(feet);
    world.Step(5);
    EXPECT_THAT(Take(), IsEmpty());
    // The fall of 5.2 takes about 1.03 s, or some 52 steps, well within the limit. The condition
    // only looks at the log, leaving the entries for Take() below.
    world.StepUntil([&] { return !log.empty(); }, 100);
    EXPECT_THAT(Take(), UnorderedElementsAre("Feet+Floor", "Floor+Feet"));
    // At first contact the faller has come down by about 5.2 to roughly 0.8. A trigger left behind
    // at its starting place could not have reported the floor.
    EXPECT_LT(faller->transform()->position().y, 1.5f);
}

TEST_F(PhysicsTrigger, WorldComesAndGoesWithItsComponents) {
    // The world exists only while something is registered with it, so it must be absent before the
    // first Box.
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    GameObject* a = Box("A", Vector3(0));
    ASSERT_NE(PhysicsWorld::Current(), nullptr);
    GameObject* hidden = world.Create("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<BoxCollider>(); // never woken: never known to the world
    // Only A counts. The hidden collider was added to an inactive object and has not registered.
    EXPECT_EQ(PhysicsWorld::Current()->registeredCount(), 1);
    world.Step();
    EXPECT_GE(PhysicsWorld::Current()->stepCount(), 1);
    Destroy(a);
    world.Step();
    // Losing its last registered collider ends the world, even though the hidden object still
    // exists.
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    Box("Zone", Vector3(0), Vector3(2), true);
    Record(Box("B", Vector3(0)));
    world.Step();
    // Shows that a world created afresh works like the first. Zone has no recorder, so only B's
    // side is logged.
    EXPECT_THAT(Take(), ElementsAre("B+Zone"));
    // Destroys an object whose collider never registered, while a world with other colliders is
    // running. The step after it must cope with that.
    Destroy(hidden);
    world.Step();
}

} // namespace
