/*
 * Checks a stored resource from three sides: its own values and events, the reseter that wipes it,
 * and the manager that hands it out. A resource holds a stored value, a shown value and a local
 * value, and its writes raise events. Each test gets an emptied asset database with one coin
 * resource, subscribes recorders to its events and then looks at what they collected. Effects that
 * hang on a frame or on a destroyed object are checked after a world step.
 */
#include "game/economy/AResource.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/economy/AResourceManager.h"
#include "game/economy/AResourceReseter.h"

#include <gtest/gtest.h>

#include <vector>

using engine::PlayerPrefs;

namespace {
// Keeps the notified values in order, so one comparison shows both how often an event fired and
// with what. The event is given the recorder's address, so the recorder must be alive for as long
// as the resource is written to.
struct Recorder {
    std::vector<float> values;
    void On(float v) { values.push_back(v); }
};

// The two defaults, 10 and 3, differ on purpose in the checks: a mix-up of stored and shown value
// would give the wrong number.
struct AResourceFixture : ::testing::Test {
    engine::testing::World world;
    CoinAResource* coins = nullptr;
    void SetUp() override {
        // The asset database is shared by all tests in the process, so it is emptied before use as
        // well as afterwards.
        engine::AssetDatabase::Clear();
        coins = engine::AssetDatabase::Create<CoinAResource>("Coins");
        coins->prefKey = "Coin";
        coins->defaultValue = 10;
        coins->defaultShowValue = 3;
    }
    void TearDown() override { engine::AssetDatabase::Clear(); }
};
} // namespace

TEST_F(AResourceFixture, FreshInstallReadsTheDefaultsAndEveryWriteStoresAndNotifies) {
    EXPECT_EQ(coins->Value(), 10);
    EXPECT_EQ(coins->ShowValue(), 3);
    EXPECT_EQ(coins->LocalValue(), 0);
    Recorder r;
    coins->ValueChangedEvent.Add(&r, &Recorder::On);
    coins->SetValue(coins->Value()); // unchanged, still told once
    coins->SetValue(-5);             // no clamping
    EXPECT_EQ(r.values, (std::vector<float>{10, -5}));
    // The fallback is 0, so reading -5 shows that the write reached the preferences under prefKey.
    EXPECT_EQ(PlayerPrefs::GetFloat("Coin", 0), -5);
}

TEST_F(AResourceFixture, ResetValueRestoresDefaultsSilentlyAndResetEventsKeepsLocalListeners) {
    coins->SetValue(40);
    coins->SetShowValue(41);
    Recorder value, local;
    coins->ValueChangedEvent.Add(&value, &Recorder::On);
    coins->LocalValueChangedEvent.Add(&local, &Recorder::On);
    coins->ResetValue();
    EXPECT_EQ(coins->Value(), 10);
    EXPECT_EQ(coins->ShowValue(), 3);
    // The recorder was subscribed before the reset, so an empty list means the change from 40 to
    // 10 raised no event.
    EXPECT_TRUE(value.values.empty());
    coins->ResetEvents();
    coins->SetValue(1);
    coins->SetLocalValue(2);
    // The write of 1 came after ResetEvents and no longer finds this listener, while the local
    // listener below still gets its 2.
    EXPECT_TRUE(value.values.empty());
    EXPECT_EQ(local.values, (std::vector<float>{2}));
}

TEST_F(AResourceFixture, ReseterWipesOnItsFirstFrameAndWhenDestroyed) {
    coins->SetValue(99);
    coins->SetLocalValue(7);
    AResourceReseter* reseter;
    {
        engine::BuildScope scope;
        reseter = engine::GameObject::Create("reseter")->AddComponent<AResourceReseter>();
        // The same resource stands in both lists, so one frame has to bring the stored value from
        // 99 to 10 and the local value from 7 to 0.
        reseter->targetResources = {coins};
        reseter->localReset = {coins};
    }
    EXPECT_EQ(coins->Value(), 99) << "nothing happens before the first frame";
    world.Step();
    EXPECT_EQ(coins->Value(), 10);
    EXPECT_EQ(coins->LocalValue(), 0);
    // A new value after the first wipe makes the second one visible; without it the 10 at the end
    // could be left over from the first frame.
    coins->SetValue(55);
    engine::Destroy(reseter->gameObject());
    world.Step();
    EXPECT_EQ(coins->Value(), 10);
}

TEST_F(AResourceFixture, ManagerIsFoundOnAnInactiveObjectAndClearsCoinAndLevelListenersOnly) {
    auto* level = engine::AssetDatabase::Create<LevelAResource>("Level");
    level->prefKey = "Level";
    auto* meat = engine::AssetDatabase::Create<MeatAResource>("Meat");
    meat->prefKey = "Meat";
    auto* go = engine::GameObject::Create("managers");
    auto* m = go->AddComponent<AResourceManager>();
    m->coinAResource = coins;
    m->levelAResource = level;
    m->meatAResource = meat;
    // Deactivated before the first call of Instance, so the lookup has to cover inactive objects.
    go->SetActive(false);
    EXPECT_EQ(AResourceManager::Instance(), m);
    Recorder c, l, me;
    coins->ValueChangedEvent.Add(&c, &Recorder::On);
    level->ValueChangedEvent.Add(&l, &Recorder::On);
    meat->ValueChangedEvent.Add(&me, &Recorder::On);
    go->SetActive(true);
    engine::Destroy(go);
    world.Step();
    EXPECT_EQ(AResourceManager::Instance(), nullptr);
    coins->SetValue(1);
    level->SetValue(1);
    meat->SetValue(1);
    EXPECT_TRUE(c.values.empty());
    EXPECT_TRUE(l.values.empty());
    // The manager refers to the meat resource too, yet its listener survives: one write, one
    // entry.
    EXPECT_EQ(me.values.size(), 1u);
}
