/*
 * Checks how a loader turns a row of a level table into requirement widgets and passes questions
 * and commands on to them. The fixture builds a two-row table and a loader whose widgets go under
 * a "Row" object. A test loads a row, then calls Widgets() to reach the created packs and see what
 * they were given. Widgets() also hands them the shared call log, so it has to run after LoadUI
 * and before the calls that are to be recorded.
 */
#include "game/economy/UpgradePackLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "game/economy/ResourceUpgradePack.h"
#include "game/economy/UpgradePacksDataHolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vantor::MultiResourceUpdateSystem;

namespace {

// A requirement met when the amount it was loaded with covers its cost; records its calls.
struct CountingPack : ResourceUpgradePack {
    // Starts below zero, so a pack that was not loaded fails even against a cost of 0.
    float loaded = -1;
    std::vector<std::string>* calls = nullptr;
    bool CanUpgrade() const override { return loaded >= static_cast<float>(Cost()); }
    void Load(float gameResource) override { loaded = gameResource; }
    void Upgrade() override {
        if (calls) calls->push_back("upgrade " + gameObject()->name);
    }
    void ForceUpgrade() override {
        if (calls) calls->push_back("force " + gameObject()->name);
    }
};

const engine::Prefab<ResourceUpgradePack> kCoins("CoinsPack", [] {
    return engine::GameObject::Create("Coins")->AddComponent<CountingPack>();
});
const engine::Prefab<ResourceUpgradePack> kMeat("MeatPack", [] {
    return engine::GameObject::Create("Meat")->AddComponent<CountingPack>();
});

struct UpgradePackLoaderTest : ::testing::Test {
    engine::testing::World world;
    UpgradePacksDataHolder table;
    UpgradePackLoader* loader = nullptr;
    std::vector<std::string> calls;

    void SetUp() override {
        // An entry holds the prefab, the amount and the cost. Level 0 is met (50 against 40);
        // level 1 is not, since 50 coins miss 80 although 5 meat cover 3.
        table.updateDatas = {
            UpgradePackDatas{{UpgradePackData{&kCoins, 50, 40}}},
            UpgradePackDatas{{UpgradePackData{&kCoins, 50, 80}, UpgradePackData{&kMeat, 5, 3}}},
        };
        loader = world.Create("Loader")->AddComponent<UpgradePackLoader>();
        loader->parent = world.Create("Row")->transform();
    }
    std::vector<CountingPack*> Widgets() {
        std::vector<CountingPack*> out;
        for (auto& w : loader->loadUpgrades) {
            auto* pack = dynamic_cast<CountingPack*>(w.get());
            pack->calls = &calls;
            out.push_back(pack);
        }
        return out;
    }
};

} // namespace

TEST_F(UpgradePackLoaderTest, ALevelsRowIsShownWithItsCostsAndAmountsAndLaterLevelsReuseTheLastRow) {
    loader->LoadUI(&table, 7); // past the table: its last row
    auto widgets = Widgets();
    ASSERT_EQ(widgets.size(), 2u);
    EXPECT_EQ(widgets[0]->gameObject()->name, "Coins");
    EXPECT_EQ(widgets[0]->Cost(), 80);
    EXPECT_FLOAT_EQ(widgets[0]->loaded, 50);
    EXPECT_EQ(widgets[1]->Cost(), 3);
    EXPECT_EQ(widgets[0]->transform()->parent(), loader->parent.get());
    EXPECT_FALSE(loader->CanUpgrade()) << "50 coins do not cover 80";
    EXPECT_FALSE(table.updateDatas[1].UpgradePacks[0].CanUpgrade());
    EXPECT_TRUE(table.updateDatas[1].UpgradePacks[1].CanUpgrade());

    // Both widgets are told to upgrade although the coins fall short: the loader does not check
    // CanUpgrade here, so that is left to the caller.
    loader->Upgrade();
    loader->CompleteResources();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"upgrade Coins", "upgrade Meat", "force Coins", "force Meat"}));
}

TEST_F(UpgradePackLoaderTest, LoadingTwiceShowsBothRowsAndUnloadingRemovesEveryWidget) {
    loader->LoadUI(&table, 0);
    EXPECT_TRUE(loader->CanUpgrade());
    // Without a table argument the one from the first call is used. Rows add up: 1 widget from
    // level 0 and 2 from level 1.
    loader->LoadUI(1);
    auto widgets = Widgets();
    ASSERT_EQ(widgets.size(), 3u);
    engine::Ref<engine::GameObject> first = widgets[0]->gameObject();
    loader->UnloadUI();
    EXPECT_TRUE(loader->loadUpgrades.empty());
    EXPECT_TRUE(loader->CanUpgrade()) << "an empty row is met";
    world.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(loader->parent->children().empty());
    EXPECT_TRUE(loader->IsReached());
}

TEST_F(UpgradePackLoaderTest, AnEmptyTableShowsNothing) {
    UpgradePacksDataHolder none;
    EXPECT_EQ(none.GetUpgradePack(3), nullptr);
    loader->LoadUI(&none, 3);
    EXPECT_TRUE(loader->loadUpgrades.empty());
    // Levels are clamped at both ends: -2 gives row 0 here, as 7 gave the last row above.
    EXPECT_EQ(table.GetUpgradePack(-2), &table.updateDatas[0]);
}
