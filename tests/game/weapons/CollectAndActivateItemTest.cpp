/*
 * Checks pickups that fly to the fighter and activate on arrival, and the spawner that creates
 * them at intervals. Drop builds a pickup and starts its flight, after which the tests step the
 * world until a Ref to it turns false. RecordingPickup notes creations and activations in static
 * members, because a pickup is destroyed when it lands. The spawner tests use the same records
 * together with the fill of the progress bar.
 */
#include "tests/game/weapons/PowerWeaponFixture.h"

#include "game/weapons/BladeManager.h"
#include "game/weapons/CollectAndActivateItem.h"
#include "game/weapons/CollectAndActivateSpawner.h"

#include "engine/ui/Image.h"

using engine::Vector3;
using powertest::Alive;

namespace {

/// A pickup that records its activations.
class RecordingPickup : public CollectAndActivateItem {
public:
    // Shared by all pickups and kept from one test to the next, so SetUp has to clear these
    // records.
    static inline int activations = 0;
    static inline std::vector<float> createdAt;
    static inline std::vector<Vector3> createdWhere;
    void Awake() override {
        createdAt.push_back(engine::Time::time());
        createdWhere.push_back(transform()->position());
    }
    void Activate() override { ++activations; }
};

// Typed for the base class because the spawner's targetItem takes that, while the builder creates
// the recording kind. The static local keeps the address valid after the call.
const engine::Prefab<CollectAndActivateItem>& RecordingTemplate() {
    static const engine::Prefab<CollectAndActivateItem> prefab("RecordingPickup", [] {
        return engine::GameObject::Create("Pickup")->AddComponent<RecordingPickup>();
    });
    return prefab;
}

struct CollectAndActivateItemTest : PowerWeaponFixture {
    void SetUp() override {
        PowerWeaponFixture::SetUp();
        RecordingPickup::activations = 0;
        RecordingPickup::createdAt.clear();
        RecordingPickup::createdWhere.clear();
    }
    // Start position and curve are set before DropItem begins the flight. The returned pointer is
    // good only until the pickup lands, so tests that watch the landing wrap it in a Ref.
    template <typename P>
    P* Drop(Vector3 from, engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1)) {
        engine::BuildScope scope;
        auto* item = engine::GameObject::Create("Pickup")->AddComponent<P>();
        item->transform()->SetPosition(from);
        item->dropCurve = curve;
        item->DropItem();
        return item;
    }
};

TEST_F(CollectAndActivateItemTest, FliesSidewaysThenDownOntoTheFighterIn045SecondsThenActivatesAndGoes) {
    AddRegistry();
    MakeBarePlayer({4, 0, 0});
    RecordingPickup* item = Drop<RecordingPickup>({-2, 6, 0});
    engine::Ref<RecordingPickup> ref(item);
    float maxY = 0;
    int frames = 0;
    // The limit of 60 frames ends the loop even if the pickup never lands.
    while (ref && frames < 60) {
        world.Step();
        ++frames;
        // The step above may have destroyed the pickup, so the ref has to be tested again before
        // it is used.
        if (ref) {
            maxY = std::max(maxY, ref->transform()->position().y);
            EXPECT_LE(ref->transform()->position().x, 4.0f + 1e-4f);
        }
        if (ref && frames == 12) {
            // The quadratic curve through (fighter x, start height) at c = 12 / 27.
            const float c = 12 / 27.0f;
            // Start, control point and fighter. The control point shares the start's height and
            // the fighter's x, which bends the path sideways first and then down. A flight of 0.45
            // s is 27 frames, so frame 12 gives c = 0.444 and a position of about (2.15, 4.81, 0).
            const Vector3 s(-2, 6, 0), k(4, 6, 0), f(4, 0, 0);
            const Vector3 expected = (1 - c) * (1 - c) * s + 2 * c * (1 - c) * k + c * c * f;
            EXPECT_NEAR(glm::distance(ref->transform()->position(), expected), 0, 0.02f);
        }
    }
    EXPECT_FALSE(ref) << "destroyed on arrival";
    EXPECT_EQ(RecordingPickup::activations, 1);
    EXPECT_NEAR(frames, 28, 1) << "0.45 s at 60 frames a second, gone at the end of the frame";
    EXPECT_LE(maxY, 6.0f + 1e-4f) << "never above its start height";
}

TEST_F(CollectAndActivateItemTest, AnOvershootingCurveIsClampedSoThePickupNeverPassesTheFighter) {
    AddRegistry();
    MakeBarePlayer({4, 0, 0});
    const engine::AnimationCurve overshoot(
        {engine::Keyframe(0, 0), engine::Keyframe(0.5f, 1.6f), engine::Keyframe(1, 1)});
    engine::Ref<RecordingPickup> ref(Drop<RecordingPickup>({-2, 6, 0}, overshoot));
    float maxX = -100, minY = 100;
    while (ref) {
        world.Step();
        if (!ref) break;
        maxX = std::max(maxX, ref->transform()->position().x);
        minY = std::min(minY, ref->transform()->position().y);
    }
    EXPECT_FLOAT_EQ(maxX, 4);
    EXPECT_FLOAT_EQ(minY, 0) << "it reaches the fighter, no further";
}

// The fighter moves after 5 frames, so the end of the path has to be taken from its current place.
// It dies 5 frames later, and the pickup must still finish at the last place it knew.
TEST_F(CollectAndActivateItemTest, FollowsAMovingFighterAndLandsWhereItLastStoodWhenItDies) {
    AddRegistry();
    Player* hero = MakeBarePlayer({4, 0, 0});
    engine::Ref<RecordingPickup> ref(Drop<RecordingPickup>({0, 5, 0}));
    world.Step(5);
    hero->transform()->SetPosition({6, 0, 0});
    world.Step(5);
    const Vector3 lastStood = hero->transform()->position();
    hero->DestroyDamageable(nullptr);
    Vector3 landed{};
    while (ref) {
        // Read before each step, so after the loop it holds the place from the last frame in which
        // the pickup still existed.
        landed = ref->transform()->position();
        world.Step();
    }
    EXPECT_NEAR(glm::distance(landed, lastStood), 0, 1e-4f);
    EXPECT_EQ(RecordingPickup::activations, 1);
}

TEST_F(CollectAndActivateItemTest, APickupWhoseManagerIsMissingActivatesNothingAndIsStillDestroyed) {
    AddRegistry();
    MakeBarePlayer({1, 0, 0});
    engine::Ref<BladeManagerActivator> ref(Drop<BladeManagerActivator>({0, 3, 0}));
    ASSERT_TRUE(world.StepUntil([&] { return !ref; }, 60));
    EXPECT_EQ(Alive<Blade>(), 0);
}

// The use runs on the manager, not on the pickup: both blades are out once the pickup is gone, and
// they still end after their own 2 s.
TEST_F(CollectAndActivateItemTest, TheBladePickupStartsOneUseOfTheTaggedManagerThatOutlivesThePickup) {
    AddRegistry();
    MakeBarePlayer({1, 0, 0});
    BladeManager* manager = nullptr;
    {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("BladeManager");
        go->tag = "BladeManager";
        manager = go->AddComponent<BladeManager>();
        manager->skillDataHolder = MakeSkill("Blades", 2, 1);
        manager->blade = &powertest::BladeTemplate();
        manager->bladeOffsets = {{1, 0, 0}, {-1, 0, 0}};
    }
    engine::Ref<BladeManagerActivator> ref(Drop<BladeManagerActivator>({0, 3, 0}));
    ASSERT_TRUE(world.StepUntil([&] { return !ref; }, 60));
    EXPECT_EQ(manager->LoadedBlades().size(), 2u);
    world.StepSeconds(2.1f);
    EXPECT_EQ(Alive<Blade>(), 0);
}

// The bar sits on the spawner's own object, and the spawner drops recording pickups, so the tests
// can read when and where each one was made.
struct CollectAndActivateSpawnerTest : CollectAndActivateItemTest {
    CollectAndActivateSpawner* spawner = nullptr;
    engine::Image* bar = nullptr;
    CollectAndActivateSpawner* MakeSpawner(float interval) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Spawner");
        bar = go->AddComponent<engine::Image>();
        spawner = go->AddComponent<CollectAndActivateSpawner>();
        spawner->targetItem = &RecordingTemplate();
        spawner->spawnInterval = interval;
        spawner->progressBar = bar;
        return spawner;
    }
};

TEST_F(CollectAndActivateSpawnerTest, FirstPickupAfter125SecondsThenOnePerIntervalWithTheBarFullJustBefore) {
    AddRegistry();
    MakeBarePlayer({2, 0, 0});
    MakeSpawner(10);
    world.Step(); // the spawner's first frame
    const float start = Now();
    ASSERT_TRUE(world.StepUntil([] { return RecordingPickup::createdAt.size() == 1; }, 200));
    EXPECT_NEAR(RecordingPickup::createdAt[0] - start, 1.25f, 1.5f / 60);
    float fillBefore = -1;
    while (RecordingPickup::createdAt.size() < 2 && Now() - start < 20) {
        // Taken before the step, so when the loop ends it holds the fill from the frame before the
        // second pickup was created.
        fillBefore = bar->fillAmount();
        world.Step();
    }
    ASSERT_EQ(RecordingPickup::createdAt.size(), 2u);
    EXPECT_NEAR(RecordingPickup::createdAt[1] - RecordingPickup::createdAt[0], 10, 2.5f / 60);
    EXPECT_FLOAT_EQ(fillBefore, 1) << "full the frame before";
    // One frame of 1/60 s out of a 10 s interval is 1/600.
    EXPECT_NEAR(bar->fillAmount(), 1 / 600.0f, 1e-4f) << "near empty the frame of creation";
    ASSERT_TRUE(world.StepUntil([] { return RecordingPickup::createdAt.size() == 3; }, 700));
    EXPECT_NEAR(RecordingPickup::createdAt[2] - RecordingPickup::createdAt[1], 10, 2.5f / 60);
    EXPECT_EQ(RecordingPickup::activations, 2) << "the third is still in flight";
}

// The offset (0.5, -0.25, 9) moves the spawner's (100, 200) to (100.5, 199.75), but its z is not
// used: the pickup gets the fighter's z of 3.
TEST_F(CollectAndActivateSpawnerTest, PutsThePickupOnTheFightersPlaneAndMakesNoneWithoutAFighter) {
    AddRegistry();
    MakeSpawner(1);
    spawner->spawnOffset = {0.5f, -0.25f, 9};
    spawner->transform()->SetPosition({100, 200, 0});
    world.Step();
    spawner->SpawnBlade();
    world.Step();
    EXPECT_TRUE(RecordingPickup::createdAt.empty()) << "nobody to fly to";
    Player* hero = MakeBarePlayer({2, 0, 3});
    world.Step();
    spawner->SpawnBlade();
    // Only three frames have run, far fewer than the 1.25 s before the spawner's own first pickup,
    // so the single entry comes from the direct call.
    ASSERT_EQ(RecordingPickup::createdWhere.size(), 1u);
    // No camera in this world: the spawner's own place, moved by the offset, on the fighter's plane.
    EXPECT_EQ(RecordingPickup::createdWhere[0], Vector3(100.5f, 199.75f, hero->transform()->position().z));
}

// The first pickup does not depend on the interval and still comes at 1.25 s. With an interval of
// 0 the spawner then logs the error and makes no more, so 3 s end with one pickup rather than one
// every frame.
TEST_F(CollectAndActivateSpawnerTest, ANonPositiveIntervalGivesOnePickupAndAClearError) {
    engine::Debug::Capture log;
    AddRegistry();
    MakeBarePlayer();
    MakeSpawner(0);
    world.StepSeconds(3);
    EXPECT_EQ(RecordingPickup::createdAt.size(), 1u);
    EXPECT_TRUE(log.Contains("spawnInterval must be above 0"));
}

} // namespace
