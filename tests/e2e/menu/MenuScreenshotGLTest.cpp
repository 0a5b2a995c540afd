// The menu's two pages drawn off-screen at phone size: the nav bar is on screen, the main pieces of
// each page sit apart from each other and from the bars, and every label is large enough to read.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/Renderer.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/menus/AMiniBar.h"
#include "game/meta/TalentTree.h"
#include "game/meta/TalentTreeUpgradeUI.h"

#include "tests/support/OffscreenGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::ChangedIn;
using testing_support::Frame;
using testing_support::kPhoneWidth;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

struct MenuScreenshot : testing_support::OffscreenGame {
    MenuScreenshot() : OffscreenGame(5) {}
    void SetUp() override {
        OffscreenGame::SetUp();
        // Today's daily reward is already collected: the pages are seen without its panel on top.
        engine::PlayerPrefs::SetString("LastLoginTime", engine::Clock::Today().ToString());
    }
    void Save(const char* name) {
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        const auto saved = loop->renderer()->SaveScreenshot(path);
        EXPECT_TRUE(saved.ok()) << saved.error();
    }
    engine::GameObject* Named(const std::string& name) {
        engine::GameObject* go = world.runtime().FindByName(name);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    /// The nav bar is drawn: hiding it changes its pixels.
    void ExpectNavBarDrawn(const Frame& full) {
        engine::GameObject* bar = Named("NavBar");
        ASSERT_NE(bar, nullptr);
        const engine::Rect r = engine::RectTransform::Of(bar)->screenRect();
        EXPECT_GE(r.yMin(), 0);
        EXPECT_LE(r.xMax(), kPhoneWidth);
        bar->SetActive(false);
        const Frame without = Capture();
        bar->SetActive(true);
        EXPECT_GT(ChangedIn(full, without, r), static_cast<int>(r.width * r.height * 0.3f));
    }
    /// Every shown label is at least 12 pixels tall on screen and lies on the screen.
    void ExpectReadableLabels() {
        int checked = 0;
        for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
            if (text->text().empty()) continue;
            const engine::Rect r = engine::RectTransform::Of(text->gameObject())->screenRect();
            if (r.xMax() < 0 || r.xMin() > kPhoneWidth) continue; // on a page out of view
            // Screen pixels per canvas unit at the label, from its rectangle on screen.
            const engine::RectTransform* rect = engine::RectTransform::Of(text->gameObject());
            const float local = rect->rect().height;
            ASSERT_GT(local, 0) << text->text();
            const float pixels = text->fontSize * r.height / local;
            EXPECT_GE(pixels, 12.0f) << "\"" << text->text() << "\" is too small to read";
            EXPECT_GE(r.center().x, 0);
            EXPECT_LE(r.center().x, kPhoneWidth) << text->text();
            ++checked;
        }
        EXPECT_GT(checked, 5);
    }
};

TEST_F(MenuScreenshot, TheHomePageAtPhoneSize) {
    ASSERT_TRUE(opened) << error;
    ASSERT_TRUE(world.LoadScene("Loading"));
    Run(1.5f);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
    const Frame full = Capture();
    Save("hb-menu-home.png");
    ASSERT_EQ(full.width, kPhoneWidth);

    // The centre card, the title, the reward steps, Play and both bars sit apart.
    const engine::Rect card =
        engine::RectTransform::Of(Named("Carousel")->transform()->children().front()->gameObject())
            ->screenRect();
    const std::vector<std::pair<std::string, engine::Rect>> pieces = {
        {"Title", RectOf("Title")}, {"centre card", card},        {"RewardSteps", RectOf("RewardSteps")},
        {"Play", RectOf("Play")},   {"NavBar", RectOf("NavBar")}, {"CoinBalance", RectOf("CoinBalance")}};
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(Overlap(pieces[i].second, pieces[j].second))
                << pieces[i].first << " overlaps " << pieces[j].first;
    for (const char* arrow : {"NextButton"})
        EXPECT_FALSE(Overlap(RectOf(arrow), card)) << arrow << " lies on the centre card";
    ExpectNavBarDrawn(full);
    ExpectReadableLabels();

    // The Play caption is drawn.
    engine::GameObject* caption = Named("Play")->transform()->children().back()->gameObject();
    caption->SetActive(false);
    const Frame noPlay = Capture();
    caption->SetActive(true);
    EXPECT_GT(ChangedIn(full, noPlay, RectOf("Play")), 200);
}

TEST_F(MenuScreenshot, TheTalentPageAtPhoneSize) {
    ASSERT_TRUE(opened) << error;
    engine::PlayerPrefs::SetFloat("LoseCounter", 1);
    engine::PlayerPrefs::SetFloat("Coins", 120);
    engine::PlayerPrefs::SetInt("talentTreeLevel", 1);
    ASSERT_TRUE(world.LoadScene("Loading"));
    Run(1.0f);
    Tap("NavButton_Talents");
    Run(1.0f);
    ASSERT_EQ(AMiniBar::Instance()->CurrentButtonIndex(), 0);
    const Frame full = Capture();
    Save("hb-menu-talents.png");

    TalentTree* tree = engine::FindObjectOfType<TalentTree>();
    ASSERT_NE(tree, nullptr);
    const engine::Rect buy =
        engine::RectTransform::Of(tree->LoadedUpgrades()[1]->upgradeButton.get())->screenRect();
    const engine::Rect chain = RectOf("TalentChain");
    EXPECT_GE(buy.yMin(), chain.yMin()) << "the next entry's buy button is in view";
    EXPECT_LE(buy.yMax(), chain.yMax());
    EXPECT_GE(buy.xMin(), 0);
    EXPECT_LE(buy.xMax(), kPhoneWidth);
    const std::vector<std::pair<std::string, engine::Rect>> pieces = {
        {"TalentsTitle", RectOf("TalentsTitle")},
        {"TalentValues", RectOf("TalentValues")},
        {"TalentChain", chain},
        {"NavBar", RectOf("NavBar")},
        {"CoinBalance", RectOf("CoinBalance")}};
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(Overlap(pieces[i].second, pieces[j].second))
                << pieces[i].first << " overlaps " << pieces[j].first;
    ExpectNavBarDrawn(full);
    ExpectReadableLabels();

    // The chain is drawn: hiding it changes its window.
    engine::GameObject* content = Named("ChainContent");
    content->SetActive(false);
    const Frame noChain = Capture();
    content->SetActive(true);
    EXPECT_GT(ChangedIn(full, noChain, chain), static_cast<int>(chain.width * chain.height * 0.2f));
}

TEST_F(MenuScreenshot, TheHomePageAtTheFightersLevelCapAtPhoneSize) {
    ASSERT_TRUE(opened) << error;
    engine::PlayerPrefs::SetInt("FighterLevelNumber", 20);
    engine::PlayerPrefs::SetFloat("Coins", 1500);
    engine::PlayerPrefs::SetFloat("Meat", 8);
    ASSERT_TRUE(world.LoadScene("Loading"));
    Run(1.5f);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
    Save("hb-menu-prestige.png");

    // The prestige offer sits between the settings slot and the ring, clear of the title and the
    // coins, and its price shows both parts.
    const engine::Rect offer = RectOf("PrestigeOffer");
    EXPECT_GE(offer.xMin(), 0);
    for (const char* other : {"SettingsSlot", "Ring", "Title", "CoinBalance", "Carousel"})
        EXPECT_FALSE(Overlap(offer, RectOf(other))) << "the prestige offer overlaps " << other;
    const engine::Rect price = RectOf("Price");
    for (const char* part : {"CoinPrice", "MeatPrice"}) {
        const engine::Rect r = RectOf(part);
        EXPECT_GE(r.xMin(), offer.xMin()) << part;
        EXPECT_LE(r.xMax(), offer.xMax()) << part;
        EXPECT_GE(r.yMin(), price.yMin() - 1) << part;
    }
    EXPECT_FALSE(Overlap(RectOf("CoinPrice"), RectOf("MeatPrice")));
    ExpectReadableLabels();
}

} // namespace
