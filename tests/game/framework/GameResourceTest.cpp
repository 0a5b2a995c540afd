/*
 * Checks how a value travels between a resource asset, PlayerPrefs and listeners. A manager loads
 * its resources when it wakes; after that a write goes to the store and to the registered
 * listeners. Cash and LevelNumber are used through static calls that need a manager in the world,
 * so tests add one first, except the last, which checks what happens without one.
 */
#include "tests/game/framework/FrameworkFixture.h"

#include "engine/core/PlayerPrefs.h"
#include "game/framework/GameStats.h"

#include <vector>

using engine::GameObject;
using engine::PlayerPrefs;

namespace {
/// A resource that records its loads and saves, to show the manager's order and the write rules.
class CountingResource : public GameResource<int> {
public:
    // Must be set before the manager wakes, as loading and saving both write to it unchecked.
    std::vector<std::string>* log = nullptr;
    // The asset's name is its key in the store, so two of these need different names to keep their
    // values apart.
    std::string PrefsKey() const override { return name; }
    int LoadValue() override {
        log->push_back("load " + name);
        return PlayerPrefs::GetInt(PrefsKey(), defaultValue);
    }
    void SaveValue() override {
        log->push_back("save " + name);
        PlayerPrefs::SetInt(PrefsKey(), value());
    }
};

class TwoResourceManager : public GameResourceManager {
public:
    CountingResource* first = nullptr;
    CountingResource* second = nullptr;

protected:
    // Replaces the base's list, so this manager handles these two resources and not the cash or
    // level number.
    std::vector<engine::ScriptableObject*> PublicFields() const override { return {first, second}; }
};

struct CashListener {
    std::vector<int> seen;
    void OnCash(int v) { seen.push_back(v); }
};
} // namespace

// The shared fixture, named after what this file tests.
struct GameResourceTest : FrameworkFixture {};

TEST_F(GameResourceTest, CashReadsItsDefaultThenEveryWriteStoresAndNotifies) {
    AddManagers();
    EXPECT_EQ(Cash::Value(), 50);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerMoney")) << "loading neither saves nor notifies";
    CashListener l;
    Cash::Register(&l, &CashListener::OnCash);
    Cash::SetValue(70);
    // The same value is written twice on purpose: a write notifies even when nothing changes, so
    // the listener sees 70 two times.
    Cash::SetValue(70);
    EXPECT_EQ(l.seen, (std::vector<int>{70, 70}));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerMoney", 0), 70);
    // A listener is known by its object and method together, so the same pair that was registered
    // is passed here.
    Cash::UnRegister(&l, &CashListener::OnCash);
    Cash::SetValue(80);
    EXPECT_EQ(l.seen.size(), 2u);
}

TEST_F(GameResourceTest, ResourcesLoadInInitOrderAndWritesAreUnconditional) {
    std::vector<std::string> log;
    auto* late = engine::AssetDatabase::Create<CountingResource>("late");
    late->initOrder = 5;
    late->log = &log;
    auto* early = engine::AssetDatabase::Create<CountingResource>("early");
    early->initOrder = 0;
    early->log = &log;
    {
        engine::BuildScope scope; // the manager wakes once its fields are set, as in a scene
        auto* m = GameObject::Create("m")->AddComponent<TwoResourceManager>();
        // The fields run against the initOrder: the resource with 5 comes first and the one with 0
        // second. Loading by field order would therefore give the opposite log.
        m->first = late;
        m->second = early;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"load early", "load late"}));
    log.clear();
    early->set_value(early->value());
    early->set_value(early->value());
    EXPECT_EQ(log, (std::vector<std::string>{"save early", "save early"}));
}

TEST_F(GameResourceTest, ListenersDoNotOutliveTheirScene) {
    CashListener l;
    // Both scenes hand the same cash asset to their managers, so the asset outlives scene A and a
    // listener left on it would still hear the write of 2.
    world.RegisterScene("A", [this] { AddManagers(); });
    world.RegisterScene("B", [this] { AddManagers(); });
    world.LoadScene("A");
    Cash::Register(&l, &CashListener::OnCash);
    Cash::SetValue(1);
    // The load is only requested here; the step carries it out.
    world.runtime().RequestLoad("B");
    world.Step();
    Cash::SetValue(2);
    EXPECT_EQ(l.seen, (std::vector<int>{1}));
    EXPECT_EQ(Cash::Value(), 2);
}

TEST_F(GameResourceTest, StoredValueIsTheTruthBetweenScenes) {
    world.RegisterScene("A", [this] { AddManagers(); });
    world.LoadScene("A");
    Cash::SetValue(123);
    PlayerPrefs::SetInt("PlayerMoney", 456); // changed behind the asset's back
    world.LoadScene("A");
    // The asset still held 123 from the write above, so 456 shows that the new scene's manager
    // read the store again.
    EXPECT_EQ(Cash::Value(), 456);
}

TEST_F(GameResourceTest, GameStatsCountersStartAtZeroAndLiveOnlyInTheStore) {
    auto* stats = engine::AssetDatabase::Create<GameStats>("GameStats");
    EXPECT_EQ(stats->totalPlayCount(), 0);
    EXPECT_EQ(stats->totalLoseCount(), 0);
    EXPECT_EQ(stats->totalWinCount(), 0);
    EXPECT_EQ(stats->totalPlayPressCount(), 0);
    stats->set_totalWinCount(stats->totalWinCount() + 1);
    // Written straight to the store; the getter returning 4 shows that the asset keeps no copy of
    // its own.
    PlayerPrefs::SetInt("GameStatsLose", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("GameStatsWin", 0), 1);
    EXPECT_EQ(stats->totalLoseCount(), 4);
}

TEST_F(GameResourceTest, StaticAccessWithoutAManagerReportsInsteadOfCrashing) {
    engine::Debug::Capture log;
    // Without a manager the read gives 0, not the fixture's default of 1, and the write stores
    // nothing. The two calls together leave one message that mentions LevelNumber.
    EXPECT_EQ(LevelNumber::Value(), 0);
    LevelNumber::SetValue(3);
    EXPECT_FALSE(PlayerPrefs::HasKey("LN"));
    EXPECT_EQ(log.Count("LevelNumber"), 1);
}
