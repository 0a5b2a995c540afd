/*
 * Exercises the component lifecycle: when the callbacks run, when a destroy takes effect, and what
 * searches and transforms report in between. Probe writes its callbacks to a log that the fixture
 * installs through a global pointer for the length of a test, and the tests compare that log after
 * driving frames with world.Step(). Waking and enabling happen at once on an active object,
 * whereas Start and queued teardown wait for a step.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// Null outside the span from SetUp to TearDown. The fixture's world is destroyed after TearDown,
// so callbacks made at that point are dropped by Log.
std::vector<std::string>* g_log = nullptr;
void Log(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

class Probe : public Behaviour {
public:
    std::string id = "p";
    int value = 0;
    // Stays -1 until Awake runs, then holds the value Awake found, which shows whether
    // configuration came first.
    int seenInAwake = -1;
    void Awake() override {
        seenInAwake = value;
        Log(id + ".Awake");
    }
    void OnEnable() override { Log(id + ".OnEnable"); }
    void Start() override { Log(id + ".Start"); }
    void OnDisable() override { Log(id + ".OnDisable"); }
    void OnDestroy() override { Log(id + ".OnDestroy"); }
};

class SelfDestroyer : public Behaviour {
public:
    Ref<SelfDestroyer> self;
    bool* usableAfterDestroy = nullptr; // outlives the component, which is freed after its teardown
    // Destroy only queues the object, so the check after it runs in the same Update on an object
    // that must still be whole.
    void Update() override {
        Destroy(gameObject());
        *usableAfterDestroy = gameObject()->IsAlive() && transform() != nullptr;
    }
};

// Has no behaviour; it is the sibling that must survive when another component on its object is
// destroyed.
class Marker : public Component {};

struct LifecycleFixture : ::testing::Test {
    std::vector<std::string> log;
    engine::testing::World world;
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
};

// Nothing wakes while the factory runs. Instantiate wakes the tree afterwards, so a value assigned
// after AddComponent is already visible in Awake.
Prefab<Probe> kProbePrefab("Probe", [] {
    auto* root = GameObject::Create("probe-root");
    auto* p = root->AddComponent<Probe>();
    p->value = 7; // set by the factory before waking
    auto* child = GameObject::Create("child", root->transform());
    child->AddComponent<Probe>()->id = "child";
    return p;
});
} // namespace

TEST_F(LifecycleFixture, InstantiateWakesAfterTheFactoryHasConfiguredTheTree) {
    Probe* p = Instantiate(kProbePrefab, Vector3(1, 2, 3), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(p->seenInAwake, 7);
    EXPECT_EQ(p->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(p->gameObject()->sourcePrefab(), &kProbePrefab);
    // The parent gets both Awake and OnEnable before the child gets either; the calls are not
    // grouped by kind.
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "child.Awake", "child.OnEnable"}));
    log.clear();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"p.Start", "child.Start"}));
}

TEST_F(LifecycleFixture, InactiveObjectsWakeWhenFirstActivatedAndStartOnlyWhenActive) {
    auto* go = world.Create("x");
    // Has to come before AddComponent: on an active object the probe would wake as soon as it was
    // added.
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(true), p);
    world.Step(2);
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    // Start was still pending through the off and on above, so it runs once here, after the second
    // OnEnable.
    world.Step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Start"}));
}

TEST_F(LifecycleFixture, ParentDeactivationReachesChildrenAndTeardownGoesChildrenFirst) {
    auto* parent = world.Create("parent");
    parent->AddComponent<Probe>()->id = "parent";
    auto* child = world.Create("child", parent->transform());
    child->AddComponent<Probe>()->id = "child";
    // Drops the Awake and OnEnable calls made while building the tree.
    log.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // Only the effective state changes for the child; its own flag is kept, so reactivating the
    // parent brings it back.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    log.clear();
    Destroy(parent);
    world.Step();
    // The destroy was only queued, so the step first delivers the pending Starts and then tears
    // down, finishing the child before its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"parent.Start", "child.Start", "child.OnDisable",
                                             "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
}

TEST_F(LifecycleFixture, DestroyMidUpdateKeepsTheObjectUsableUntilTheEndOfTheFrame) {
    auto* d = world.Create("d")->AddComponent<SelfDestroyer>();
    bool usableAfterDestroy = false;
    d->usableAfterDestroy = &usableAfterDestroy;
    // These handles do not keep their targets alive: they turn empty after teardown, when the raw
    // pointer d can no longer be used.
    Ref<SelfDestroyer> ref(d);
    Ref<GameObject> goRef(d->gameObject());
    world.Step(); // Start
    world.Step(); // Update destroys; teardown at the end of this frame
    EXPECT_TRUE(usableAfterDestroy)
        << "alive with its transform for the rest of the Update that destroyed it";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(world.runtime().FindByName("d"), nullptr);
}

TEST_F(LifecycleFixture, DestroyWithDelayWaitsAndDestroyingAComponentLeavesTheObject) {
    auto* go = world.Create("timed");
    auto* p = go->AddComponent<Probe>();
    auto* m = go->AddComponent<Marker>();
    Ref<Probe> probe(p);
    // After 5 frames 5/60 = 0.083 s have passed, which is less than 0.1; after 6 frames it is 0.1.
    Destroy(p, 0.1f); // frames are 1/60 s: due on frame 6
    world.Step(5);
    EXPECT_TRUE(probe);
    world.Step(1);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(go->IsAlive());
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(go->GetComponent<Marker>(), m);
}

TEST_F(LifecycleFixture, FindWithTagSkipsInactiveObjects) {
    auto* a = world.Create("a");
    a->tag = "Player";
    auto* b = world.Create("b");
    b->tag = "Player";
    a->SetActive(false);
    // Object a was created first with the same tag, so getting b shows that the inactive one was
    // passed over.
    EXPECT_EQ(world.runtime().FindWithTag("Player"), b);
    EXPECT_EQ(world.runtime().FindWithTag("Enemy"), nullptr);
}

TEST_F(LifecycleFixture, TransformHierarchyKeepsWorldPlacementWhenReparented) {
    auto* parent = world.Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = world.Create("child");
    child->transform()->SetPosition({12, 2, 0});
    child->transform()->SetParent(parent->transform());
    // Reparenting recomputes the local position from the world one: (12 - 10) / 2 = 1 and (2 - 0)
    // / 2 = 1.
    EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(child->transform()->position(), Vector3(12, 2, 0));
    parent->transform()->SetPosition({0, 0, 0});
    // The local position (1, 1, 0) is kept when the parent moves, so the world position becomes 0
    // + 2 * 1 = 2 on x and y.
    EXPECT_EQ(child->transform()->position(), Vector3(2, 2, 0));
    EXPECT_EQ(parent->transform()->Find("child"), child->transform());
    // A cycle is refused.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr);
}

namespace {
// Deliberately not a Component. As the second base of TaggedProbe it sits at another address than
// the component itself.
struct Tagged {
    virtual ~Tagged() = default;
    int tagValue = 0;
};
class TaggedProbe : public Component, public Tagged {};
} // namespace

// The searches by type are kept between calls: each one must still see every add, removal and
// activation, in creation order, and hand out the interface's own address.
TEST_F(LifecycleFixture, SearchesByTypeFollowAddsRemovalsAndActivation) {
    auto* a = world.Create("a")->AddComponent<TaggedProbe>();
    auto* b = world.Create("b")->AddComponent<TaggedProbe>();
    a->tagValue = 1;
    b->tagValue = 2;
    const auto values = [](bool includeInactive) {
        std::vector<int> out;
        for (const Tagged* t : FindObjectsOfType<Tagged>(includeInactive))
            out.push_back(t->tagValue);
        return out;
    };
    EXPECT_EQ(values(false), (std::vector<int>{1, 2}));
    // The cast shifts the pointer to the Tagged part, and the search has to return that shifted
    // address.
    EXPECT_EQ(FindObjectOfType<Tagged>(), static_cast<Tagged*>(a));

    auto* c = world.Create("c")->AddComponent<TaggedProbe>();
    c->tagValue = 3;
    EXPECT_EQ(values(false), (std::vector<int>{1, 2, 3}));

    a->gameObject()->SetActive(false);
    EXPECT_EQ(values(false), (std::vector<int>{2, 3}));
    EXPECT_EQ(values(true), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FindObjectOfType<Tagged>(), static_cast<Tagged*>(b));

    // Only the component is destroyed, so the object named "b" stays findable after the step.
    Destroy(b);
    EXPECT_EQ(values(false), (std::vector<int>{2, 3})) << "a queued destroy keeps the component";
    world.Step();
    EXPECT_EQ(values(true), (std::vector<int>{1, 3}));
    EXPECT_EQ(world.runtime().FindByName("b")->AllComponents().size(), 1u) << "only its transform is left";
    Destroy(c->gameObject());
    world.Step();
    EXPECT_EQ(values(true), (std::vector<int>{1}));
    // The one remaining component is on the object deactivated above, so a search without inactive
    // objects finds nothing.
    EXPECT_EQ(FindObjectOfType<Tagged>(), nullptr);
}
