/*
 * Checks rewards that pay into a resource and the small widget that displays one. Claiming a
 * resource reward adds the given amount to the stored value of its resource, which notifies its
 * listeners; the widget takes a reward and an amount and fills in a label and an icon. Both groups
 * of tests share one fixture with a coin resource that starts at 50.
 */
#include "game/economy/AReward.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/economy/ARewardUI.h"

#include <gtest/gtest.h>

namespace {
// The two sprites are told apart by address alone. The assets keep pointers to them, which is fine
// because TearDown clears the assets before these members are destroyed.
struct RewardFixture : ::testing::Test {
    engine::testing::World world;
    engine::Sprite coinIcon, rewardIcon;
    CoinAResource* coins = nullptr;
    AResourceAReward* reward = nullptr;
    void SetUp() override {
        engine::AssetDatabase::Clear();
        coins = engine::AssetDatabase::Create<CoinAResource>("Coins");
        coins->prefKey = "Coins";
        coins->defaultValue = 50;
        coins->resourceSprite = &coinIcon;
        reward = engine::AssetDatabase::Create<AResourceAReward>("CoinReward");
        reward->resource = coins;
        reward->rewardIcon = &rewardIcon;
    }
    void TearDown() override { engine::AssetDatabase::Clear(); }
};
using AResourceARewardTest = RewardFixture;
using ARewardUITest = RewardFixture;
} // namespace

TEST_F(AResourceARewardTest, ClaimAddsTheAmountOnceAndNegativeAmountsLowerTheBalance) {
    int told = 0;
    coins->ValueChangedEvent.Add([&](float) { ++told; });
    reward->ClaimReward(25);
    EXPECT_EQ(coins->Value(), 75);
    reward->ClaimReward(-100);
    // 75 - 100 = -25: the balance is not stopped at zero.
    EXPECT_EQ(coins->Value(), -25);
    // One notification for each claim, so a claim writes the value a single time.
    EXPECT_EQ(told, 2);

    AReward* plain = engine::AssetDatabase::Create<AReward>("Plain");
    plain->ClaimReward(1000);
    EXPECT_EQ(coins->Value(), -25) << "the base reward grants nothing";
}

TEST_F(ARewardUITest, ShowsTheAmountWithTheResourceIconWhateverIconTheRewardCarries) {
    auto* go = world.Create("RewardUI");
    auto* ui = go->AddComponent<ARewardUI>();
    ui->txtReward = world.Create("Amount", go->transform())->AddComponent<engine::Text>();
    ui->icon = world.Create("Icon", go->transform())->AddComponent<engine::Image>();
    ui->LoadRewardUI(reward, 100);
    EXPECT_EQ(ui->txtReward->text(), "x100");
    // The reward has its own rewardIcon, a different sprite, and the widget must pass over it.
    EXPECT_EQ(ui->icon->sprite, &coinIcon);
    EXPECT_EQ(ui->LoadedReward(), reward);
    ui->LoadRewardUI(reward, 2.5f);
    // A fraction is kept, while the whole number 100 above shows without decimals.
    EXPECT_EQ(ui->txtReward->text(), "x2.5");
}
