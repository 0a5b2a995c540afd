// The fighter's level on the menu, played with the pointer: the ring shows the stored level, and at
// the cap the prestige offer shows its price, refuses to prestige while a resource falls short and,
// once paid, starts the levels again from the experience kept at the cap; in a level the ring fills
// as the kills pay.

#include "game/menus/FighterLevelPanel.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/economy/ExperienceLeveling.h"
#include "game/economy/ResourceCostPack.h"
#include "game/economy/UpgradePackLoader.h"
#include "game/menus/LevelProgress_Circle.h"

#include "tests/support/PointerGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::PlayerPrefs;

namespace {

struct FighterLevelPanelTest : testing_support::PointerGame {
    FighterLevelPanelTest() : PointerGame(5) {}

    static std::string RingLevel() {
        LevelProgress_Circle* ring = LevelProgress_Circle::instance();
        return ring && ring->num1_text ? ring->num1_text->text() : "<none>";
    }
    // The price shown, part by part: "500 covered", "20 short".
    std::vector<std::string> Price() {
        std::vector<std::string> parts;
        auto* panel = engine::FindObjectOfType<FighterLevelPanel>();
        if (!panel || !panel->price) return parts;
        for (const auto& widget : panel->price->loadUpgrades) {
            auto* part = dynamic_cast<Vantor::MultiResourceUpdateSystem::ResourceCostPack*>(widget.get());
            if (!part || !part->txtValue) continue;
            parts.push_back(part->txtValue->text() +
                            (part->txtValue->color == part->coveredColor ? " covered" : " short"));
        }
        return parts;
    }
    static float Resource(const char* name) {
        auto* resource = engine::AssetDatabase::Find<AResource>(name);
        return resource ? resource->Value() : -1;
    }
};

} // namespace

TEST_F(FighterLevelPanelTest, BelowTheCapTheRingShowsTheLevelAndNoOfferIsMade) {
    PlayerPrefs::SetInt("FighterLevelNumber", 7);
    PlayerPrefs::SetFloat("Experience", 10);
    OpenMenu();
    EXPECT_EQ(RingLevel(), "7");
    ASSERT_NE(LevelProgress_Circle::instance(), nullptr);
    EXPECT_NEAR(LevelProgress_Circle::instance()->perc_virtual, 10.0f / 25, 1e-5f);
    EXPECT_FALSE(Reachable("Prestige"));
}

TEST_F(FighterLevelPanelTest, AtTheCapThePriceIsPaidByTapAndTheLevelsStartAgain) {
    PlayerPrefs::SetInt("FighterLevelNumber", 20);
    PlayerPrefs::SetFloat("Experience", 30);
    OpenMenu();
    auto* coins = engine::AssetDatabase::Find<AResource>("Coins");
    auto* meat = engine::AssetDatabase::Find<AResource>("Meat");
    ASSERT_TRUE(coins && meat);
    coins->SetValue(520);
    meat->SetValue(5);
    world.Step();
    EXPECT_EQ(RingLevel(), "20");
    EXPECT_EQ(Price(), (std::vector<std::string>{"500 covered", "20 short"}));

    Tap("Prestige"); // the meat falls short: nothing is paid
    EXPECT_EQ(PlayerPrefs::GetInt("FighterPrestigeNumber", 0), 0);
    EXPECT_EQ(Resource("Coins"), 520);
    EXPECT_TRUE(Reachable("Prestige"));

    meat->SetValue(25);
    EXPECT_EQ(Price(), (std::vector<std::string>{"500 covered", "20 covered"}));
    Tap("Prestige");
    EXPECT_EQ(PlayerPrefs::GetInt("FighterPrestigeNumber", 0), 1);
    EXPECT_EQ(Resource("Coins"), 20);
    EXPECT_EQ(Resource("Meat"), 5);
    // The 30 experience kept at the cap make one level of 25, 5 stay towards the next.
    EXPECT_EQ(PlayerPrefs::GetInt("FighterLevelNumber", 0), 1);
    EXPECT_EQ(Resource("Experience"), 5);
    EXPECT_EQ(RingLevel(), "1");
    EXPECT_FALSE(Reachable("Prestige")) << "the offer waits for the cap again";

    // Back at the cap, the next prestige costs the table's next row.
    PlayerPrefs::SetInt("FighterLevelNumber", 20);
    engine::FindObjectOfType<FighterLevelPanel>()->Refresh();
    world.Step();
    EXPECT_EQ(Price(), (std::vector<std::string>{"1000 short", "40 short"}));
}

TEST_F(FighterLevelPanelTest, InALevelTheRingFillsAsTheKillsPay) {
    OpenLevel();
    Tap("TapArea");
    auto* feed = engine::AssetDatabase::Find<ExperienceLeveling>("ExperienceLeveling");
    ASSERT_TRUE(feed && feed->experience);
    ASSERT_TRUE(world.StepUntil([&] { return feed->experience->Value() >= 2; }, 60 * 30)) << "kills paid";
    LevelProgress_Circle* ring = LevelProgress_Circle::instance();
    ASSERT_NE(ring, nullptr) << "the menu's ring lives on in the level";
    EXPECT_EQ(RingLevel(), "0");
    EXPECT_GT(ring->perc_virtual, 0);
    EXPECT_FLOAT_EQ(ring->perc_virtual, feed->LevelProgress());
}
