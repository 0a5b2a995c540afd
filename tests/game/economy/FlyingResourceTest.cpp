/*
 * Checks the icons that fly from a spawn point to a counter on the screen. The manager picks the
 * collect point for the wanted kind and spawns an icon under it; the icon flies to the point's
 * target, shrinks, calls back on landing and disappears. A counter on the same object ties this to
 * a resource: a gain is stored at once, but the shown value climbs only as icons land. Points
 * register on their first frame, so the fixture takes one step before any test spawns.
 */
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/economy/FlyingResourceCollectPoint.h"
#include "game/economy/FlyingResourceCounter.h"
#include "game/economy/FlyingResourceManager.h"
#include "game/economy/FlyingResourceUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Builds an icon whose flight can be calculated: no sideways spread, so the path is straight, and
// a linear speed curve. The duration of 1 is only the middle value, as single flights take 0.8 to
// 1.2 s.
FlyingResourceUI* MakeIcon() {
    auto* icon = engine::GameObject::Create("CoinIcon")->AddComponent<FlyingResourceUI>();
    icon->duration = 1;
    icon->spreadRange = 0;
    icon->speedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    return icon;
}
// The collect point keeps the prefab's address, so it has to live longer than each test's world;
// at namespace scope it does.
const engine::Prefab<FlyingResourceUI> kIcon("TestFlyingCoin", MakeIcon);

// The same icon with a spread of 300, for the test in which the path itself may be curved and only
// the landing counts.
FlyingResourceUI* MakeBentIcon() {
    FlyingResourceUI* icon = MakeIcon();
    icon->spreadRange = 300;
    return icon;
}
const engine::Prefab<FlyingResourceUI> kBentIcon("TestFlyingCoinBent", MakeBentIcon);

struct FlyingFixture : ::testing::Test {
    engine::testing::World world;
    FlyingResourceManager* manager = nullptr;
    FlyingResourceCollectPoint* point = nullptr;
    engine::Transform* target = nullptr;

    void SetUp() override {
        engine::AssetDatabase::Clear();
        manager = world.Create("Flying")->AddComponent<FlyingResourceManager>();
        manager->defaultSpawnPoint = world.Create("DefaultSpawn")->transform();
        // Away from the origin and from the positions the tests pass in, so an icon that starts
        // here is recognised as using the default.
        manager->defaultSpawnPoint->SetPosition({100, 100, 0});
        auto* go = world.Create("CoinCounter");
        target = world.Create("Target", go->transform())->transform();
        target->SetPosition({500, 900, 0});
        point = go->AddComponent<FlyingResourceCollectPoint>();
        point->collectPoint = target;
        point->resourceUI = &kIcon;
        point->type = CollectPointType::Coin;
        world.Step(); // the point registers on its first frame
    }
    void TearDown() override {
        // Objects are destroyed while the assets they may refer to still exist.
        world.runtime().DestroyAll();
        engine::AssetDatabase::Clear();
    }
    // Landed icons are destroyed, so this list holds just the ones still in flight.
    std::vector<FlyingResourceUI*> Icons() { return engine::FindObjectsOfType<FlyingResourceUI>(); }
};
using FlyingResourceUITest = FlyingFixture;
using FlyingResourceManagerTest = FlyingFixture;
using FlyingResourceCounterTest = FlyingFixture;
} // namespace

TEST_F(FlyingResourceManagerTest, SpawnsAtTheFirstPointOfTheKindAndAnUnknownKindDoesNotFail) {
    int spawned = 0;
    point->SpawnEvent.Add([&] { ++spawned; });
    EXPECT_TRUE(manager->Spawn(CollectPointType::Coin, {10, 20, 0}, nullptr));
    // Without a position the manager falls back on defaultSpawnPoint.
    EXPECT_TRUE(manager->Spawn(CollectPointType::Coin, nullptr));
    EXPECT_EQ(spawned, 2);
    std::vector<FlyingResourceUI*> icons = Icons();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->transform()->parent(), point->transform());
    // The flight's first step runs at once: each icon is one frame along from where it started.
    EXPECT_NEAR(icons[0]->transform()->position().x, 10, 5);
    EXPECT_NEAR(icons[0]->transform()->position().y, 20, 5);
    EXPECT_NEAR(icons[1]->transform()->position().x, 100, 5) << "the default spawn point";
    EXPECT_NEAR(icons[1]->transform()->position().y, 100, 5);

    bool called = false;
    // The fixture registered only a coin point, so this spawn reports false. The two seconds that
    // follow outlast the longest flight, so a late callback would be noticed.
    EXPECT_FALSE(manager->Spawn(CollectPointType::Meat, [&] { called = true; }));
    world.StepSeconds(2);
    EXPECT_FALSE(called);
}

TEST_F(FlyingResourceUITest, TenIconsArriveSpreadOverPointEightToOnePointTwoSecondsOnTheTarget) {
    std::vector<float> arrivals;
    const float t0 = engine::Time::time();
    for (int i = 0; i < 10; ++i)
        manager->Spawn(CollectPointType::Coin, {0, 0, 0},
                       [&] { arrivals.push_back(engine::Time::time() - t0); });
    // Half a second in, on the straight path: with no bend the Bezier point is target × s², s being
    // the linear pace 0.5 / d for a flight time d of 0.8 to 1.2 s.
    world.Step(30);
    for (FlyingResourceUI* icon : Icons()) {
        const engine::Vector3 p = icon->transform()->position();
        EXPECT_NEAR(p.y / p.x, 900.0f / 500.0f, 1e-3f) << "on the straight line";
        // The slowest flight has s = 0.5 / 1.2, about 0.42, and s² about 0.174; the fastest has
        // 0.5 / 0.8 = 0.625 and about 0.39. The upper bound leaves room for the extra first step
        // taken at the spawn.
        EXPECT_GT(p.x, 500 * 0.17f);
        EXPECT_LT(p.x, 500 * 0.45f);
        EXPECT_LT(icon->transform()->localScale().x, 1.0f) << "shrinking towards the counter";
    }
    world.StepSeconds(1.5f);
    ASSERT_EQ(arrivals.size(), 10u);
    const auto [first, last] = std::minmax_element(arrivals.begin(), arrivals.end());
    EXPECT_GE(*first, 0.8f);
    // Landing is noticed only on a frame, so an arrival may come slightly after the exact flight
    // time; two frames are allowed for it.
    EXPECT_LE(*last, 1.2f + 2 * world.frameTime());
    EXPECT_GT(*last - *first, 0.05f) << "not all at once";
    EXPECT_TRUE(Icons().empty()) << "landed icons go away";
}

TEST_F(FlyingResourceUITest, ACounterThatMovesDuringTheFlightIsStillHitAndTheScaleShrinks) {
    point->resourceUI = &kBentIcon;
    engine::Vector3 landedAt{-1, -1, -1};
    engine::Vector3 targetThen{0, 0, 0};
    float landedScale = 0;
    manager->Spawn(CollectPointType::Coin, {0, 0, 0}, nullptr);
    FlyingResourceUI* icon = Icons().at(0);
    // Copied now, because the icon no longer exists when the scale is compared.
    const float endScale = icon->endScale;
    // Turns false once the icon is destroyed, which ends the loop; a plain pointer would be left
    // dangling.
    engine::Ref<FlyingResourceUI> ref(icon);
    // The limit only keeps the loop finite: a flight of 1.2 s takes about 72 frames.
    for (int i = 0; i < 200 && ref; ++i) {
        // The target slides 3 units to the left each frame. The shortest flight, 0.8 s or about 48
        // frames, moves it some 144 units, well below the 400 checked at the end.
        target->SetPosition({500.0f - static_cast<float>(i) * 3, 900, 0});
        world.Step();
        // Position and target are recorded together, and only when the icon has moved. Otherwise
        // an icon resting for a frame before it disappears would be compared with a target that
        // had already moved on.
        if (ref && ref->transform()->position() != landedAt) { // the icon moved this frame
            landedAt = ref->transform()->position();
            targetThen = target->position();
            landedScale = ref->transform()->localScale().x;
        }
    }
    EXPECT_FALSE(ref) << "landed and gone";
    EXPECT_NEAR(landedAt.x, targetThen.x, 1e-3f);
    EXPECT_NEAR(landedAt.y, targetThen.y, 1e-3f);
    EXPECT_LT(targetThen.x, 400.0f) << "the counter did move";
    EXPECT_NEAR(landedScale, endScale, 1e-3f);
}

TEST_F(FlyingResourceCounterTest, PaysAtOnceAndTheShownBalanceRisesAsIconsLand) {
    auto* coins = engine::AssetDatabase::Create<CoinAResource>("Coins");
    coins->prefKey = "Coins";
    coins->SetValue(40);
    coins->SetShowValue(10); // the last session closed mid-flight
    auto* counter = point->gameObject()->AddComponent<FlyingResourceCounter>();
    counter->resource = coins;
    counter->txtValue = world.Create("Value", point->transform())->AddComponent<engine::Text>();
    // Four icons share a payout, so a gain of 100 is shown in steps of 25.
    counter->iconsPerPayout = 4;
    world.Step();
    EXPECT_EQ(coins->ShowValue(), 40) << "caught up at start";
    EXPECT_EQ(counter->txtValue->text(), "40");

    {
        // The origin counts only while this object lives, so the payment has to happen inside the
        // block.
        FlyingResourceCounter::Origin from({300, 300, 0});
        coins->SetValue(coins->Value() + 100);
    }
    EXPECT_EQ(coins->Value(), 140) << "stored at once";
    // No icon has landed yet, so the shown value still lags behind the stored one.
    EXPECT_EQ(coins->ShowValue(), 40);
    ASSERT_EQ(Icons().size(), 4u);
    EXPECT_NEAR(Icons()[0]->transform()->position().x, 300, 5) << "from the button that paid";
    std::vector<float> shown;
    coins->ShowValueChangedEvent.Add([&](float v) { shown.push_back(v); });
    world.StepSeconds(1.5f);
    // One change for each landing: 65, 90, 115 and 140.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_FLOAT_EQ(shown.front(), 65);
    EXPECT_FLOAT_EQ(shown.back(), 140);
    EXPECT_EQ(counter->txtValue->text(), "140");

    coins->SetValue(90); // a purchase shows at once
    // A drop sends out no icons; with no landing to wait for, the shown value goes straight from
    // 140 to 90.
    EXPECT_EQ(coins->ShowValue(), 90);
    EXPECT_TRUE(Icons().empty());
}
