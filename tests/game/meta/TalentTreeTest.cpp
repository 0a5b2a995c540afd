/*
 * Drives the talent page end to end, from a coin balance to saved levels, entry states and drawn
 * text. Build assembles a canvas, a two-button bar and the tree from small prefabs, then runs one
 * frame so that the entries exist before a test touches them. A click on an affordable entry pays,
 * saves the new level and plays a timed sequence behind a touch block; Buy steps the world until
 * that sequence ends. The saved talentTreeLevel is shared state: tests that start part way set it
 * before Build, because the entries take their states from it.
 */
#include "game/meta/TalentTree.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AAnalytics.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/economy/AResource.h"
#include "game/menus/AMiniBar.h"
#include "game/menus/AMiniBarButton.h"
#include "game/meta/TalentTreeStats.h"
#include "game/meta/TalentTreeUpgrade.h"
#include "game/meta/TalentTreeUpgradeCurrentValue.h"
#include "game/meta/TalentTreeUpgradeUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

using ::testing::ElementsAre;

namespace {

// The curve stays at 1 for its 0.2 seconds, so a clip can be seen playing without changing the
// entry's vertical scale.
std::shared_ptr<engine::AnimationClip> Clip(const char* name) {
    auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, 0.2f);
    clip->SetCurve("", "localScale.y", engine::AnimationCurve::Linear(0, 1, 0.2f, 1));
    return clip;
}

// Tests tell the look of an entry by comparing sprite addresses, so these are distinct objects
// that outlive the entries built with them.
engine::Sprite gActive, gInactive, gDone, gBuyOn, gBuyOff;

// An entry as the menu's template makes it, stripped to the parts the tree drives.
const engine::Prefab<TalentTreeUpgradeUI> kEntry("TestTalentEntry", [] {
    auto* go = engine::GameObject::Create("Entry");
    // An entry is 400 high; with the stack's spacing of 60 the step from one entry to the next is
    // 460, the number the scroll checks count with.
    engine::RectTransform::Of(go)->SetSizeDelta({800, 400});
    auto* size = go->AddComponent<engine::LayoutElement>();
    size->SetPreferredHeight(400);
    auto* entry = go->AddComponent<TalentTreeUpgradeUI>();
    // Looked up by name when the builder runs, so SetUp has to create Coins before an entry is
    // made.
    entry->upgradeResource = engine::AssetDatabase::Find<AResource>("Coins");
    auto text = [go](const char* name) {
        return engine::GameObject::Create(name, go->transform())->AddComponent<engine::Text>();
    };
    auto image = [go](const char* name) {
        return engine::GameObject::Create(name, go->transform())->AddComponent<engine::Image>();
    };
    entry->txtUpgradeName = text("Name");
    entry->txtUpgradeCost = text("Cost");
    entry->txtCurrentValue = text("Gain");
    entry->resourceIcon = image("CoinIcon");
    entry->progressValue = image("Progress");
    entry->backgroundImage = image("Background");
    entry->activeBackground = &gActive;
    entry->inactiveBackground = &gInactive;
    entry->completedBackground = &gDone;
    entry->upgradeIcon = image("Icon");
    auto* buy = engine::GameObject::Create("BuyButton", go->transform());
    entry->upgradeButtonImage = buy->AddComponent<engine::Image>();
    entry->activeButton = &gBuyOn;
    entry->inactiveButton = &gBuyOff;
    entry->upgradeButton = buy;
    auto* anim = go->AddComponent<engine::Animation>();
    // With automatic play off, an IsPlaying check succeeds only if code started the clip.
    anim->playAutomatically = false;
    for (const char* clip : {"UpgradeAppear", "UpgradeUnlocked", "UpgradeComplete"})
        anim->AddClip(Clip(clip));
    entry->anim = anim;
    return entry;
});

const engine::Prefab<TalentTreeUpgradeCurrentValue> kValue("TestTalentValue", [] {
    auto* go = engine::GameObject::Create("Value");
    auto* widget = go->AddComponent<TalentTreeUpgradeCurrentValue>();
    widget->icon = go->AddComponent<engine::Image>();
    widget->txtValue = engine::GameObject::Create("Text", go->transform())->AddComponent<engine::Text>();
    return widget;
});

struct TalentTreeTest : ::testing::Test {
    engine::testing::World world;
    // Shared with the installed SDK, so a test can read the recorded events through this pointer.
    std::shared_ptr<CapturingAnalyticsSdk> sdk = std::make_shared<CapturingAnalyticsSdk>();
    CoinAResource* coins = nullptr;
    TalentTreeStats* stats = nullptr;
    TelentTreeStatsUpgrade* damage = nullptr;
    TelentTreeStatsUpgrade* health = nullptr;
    TelentTreeStatsUpgrade* booster = nullptr;
    TalentTree* tree = nullptr;
    AMiniBar* bar = nullptr;
    // Build appends to this list and takes button 1 as the tree's page, so the list must be empty
    // when Build runs.
    std::vector<AMiniBarButton*> pageButtons;

    void SetUp() override {
        engine::AssetDatabase::Clear();
        AnalyticsSdk::Install(sdk);
        coins = engine::AssetDatabase::Create<CoinAResource>("Coins");
        coins->prefKey = "Coins";
        stats = engine::AssetDatabase::Create<TalentTreeStats>("TalentTreeStats");
        stats->prefKey = "TalentTree";
        // The three kinds share one stats asset; the type picks which level a purchase raises.
        auto kind = [this](const char* name, UpgradeType type) {
            auto* upgrade = engine::AssetDatabase::Create<TelentTreeStatsUpgrade>(name);
            upgrade->upgradeName = name;
            upgrade->upgradeType = type;
            upgrade->stats = stats;
            return upgrade;
        };
        damage = kind("Damage", UpgradeType::Damage);
        health = kind("Health", UpgradeType::Health);
        booster = kind("Coin Booster", UpgradeType::CoinBooster);
    }
    void TearDown() override {
        // Scene objects hold plain pointers to the assets, so they go first, while those assets
        // still exist.
        world.runtime().DestroyAll();
        AnalyticsSdk::Install(nullptr);
        engine::AssetDatabase::Clear();
    }

    /// The talent page with a bar of two buttons (the tree's page is button 1) and the first frame run.
    void Build(std::vector<TalentTreeUpgrade*> kinds) {
        {
            // The wiring happens inside this scope, which closes before the first frame, so the
            // components start with their fields filled.
            engine::BuildScope scope;
            engine::GameObject::Create("AAnalytics")->AddComponent<AAnalytics>();
            auto* page = engine::GameObject::Create("Page");
            engine::RectTransform::Of(page);
            page->AddComponent<engine::Canvas>();
            auto* content = engine::GameObject::Create("Content", page->transform());
            auto* contentRect = engine::RectTransform::Of(content);
            // Anchored and pivoted at the bottom centre, the content grows upward as its height
            // increases.
            contentRect->SetAnchors({0.5f, 0}, {0.5f, 0});
            contentRect->SetPivot({0.5f, 0});
            auto* stack = content->AddComponent<engine::VerticalLayoutGroup>();
            // Reversed order puts entry 0 at the bottom, so later entries lie higher and scrolling
            // to them lowers the content's y.
            stack->reverseArrangement = true;
            stack->spacing = 60;
            stack->childForceExpandHeight = false;
            stack->childAlignment = engine::TextAnchor::LowerCenter;
            content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
                engine::ContentSizeFitter::FitMode::PreferredSize;
            auto* done = engine::GameObject::Create("CompleteArea", content->transform());
            // Kept out of the stack, since a slot of its own would shift the entries and change
            // the height the fitter works out.
            done->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
            auto* doneRect = engine::RectTransform::Of(done);
            doneRect->SetAnchors({0.5f, 0}, {0.5f, 0});
            doneRect->SetPivot({0.5f, 0});
            // Starts with no height; the tree stretches it up from the bottom to the active entry.
            doneRect->SetSizeDelta({20, 0});
            doneRect->SetAnchoredPosition({0, 0});
            auto* values = engine::GameObject::Create("Values", page->transform());
            auto* block = engine::GameObject::Create("TouchBlock", page->transform());

            auto* barObject = engine::GameObject::Create("Bar");
            for (int i = 0; i < 2; ++i)
                pageButtons.push_back(engine::GameObject::Create("PageButton", barObject->transform())
                                          ->AddComponent<AMiniBarButton>());
            bar = barObject->AddComponent<AMiniBar>();
            for (AMiniBarButton* b : pageButtons)
                bar->miniBarButtons.emplace_back(b);

            tree = page->AddComponent<TalentTree>();
            tree->completeArea = doneRect;
            tree->contentRect = contentRect;
            tree->touchBlock = block;
            tree->talentTreeUpgrades = std::move(kinds);
            tree->talentTreeUpgrade = &kEntry;
            tree->talentTreeUpgradeParent = content->transform();
            tree->upgradeCurrentValue = &kValue;
            tree->upgradeCurrentValueHolder = values->transform();
            // Both curves end at 1, so a finished scroll or fill lands exactly on its target
            // value.
            tree->scrollCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
            tree->progressCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
            tree->miniBar = bar;
            tree->panelButton = pageButtons[1];
        }
        world.Step();
    }
    // The index is zero-based and unchecked, so it must be below the number of loaded upgrades.
    TalentTreeUpgradeUI* Entry(int index) const {
        return tree->LoadedUpgrades()[static_cast<size_t>(index)].get();
    }
    // Gives one text per kind, in the order the kinds were passed to Build, however long the chain
    // is.
    std::vector<std::string> Values() const {
        std::vector<std::string> out;
        for (const auto& w : tree->LoadedCurrentValues())
            out.push_back(w->txtValue->text());
        return out;
    }
    // Clicks, then steps until the purchase sequence is over, with 300 as the limit. It checks
    // only that the sequence ends, so callers provide a balance that covers the price and assert
    // the outcome themselves. A failed ASSERT here leaves this helper, not the calling test.
    void Buy(int index) {
        Entry(index)->OnClicked();
        ASSERT_TRUE(world.StepUntil([this] { return !tree->IsUpgrading(); }, 300));
    }
};

// Three kinds times fifty rounds make 150 entries. The kind follows the index modulo 3 and the
// price is 50 times the index plus one: entry 3 is damage again at 200, entry 149 is the booster
// at 7500.
TEST_F(TalentTreeTest, TheChainRepeatsTheKindsFiftyTimesAtFiftyCoinsAStep) {
    Build({damage, health, booster});
    ASSERT_EQ(tree->LoadedUpgrades().size(), 150u);
    EXPECT_EQ(Entry(3)->Upgrade(), damage);
    EXPECT_EQ(Entry(3)->Price(), 200);
    EXPECT_EQ(Entry(149)->Upgrade(), booster);
    EXPECT_EQ(Entry(149)->Price(), 7500);
    EXPECT_EQ(Entry(149)->txtUpgradeCost->text(), "7500");

    // A fresh install: only the first entry is active, with its buy button; nothing is bought yet.
    EXPECT_EQ(Entry(0)->State(), 1);
    EXPECT_EQ(Entry(0)->Price(), 50);
    EXPECT_TRUE(Entry(0)->upgradeButton->activeSelf());
    EXPECT_EQ(Entry(0)->backgroundImage->sprite, &gActive);
    for (int i = 1; i < 150; ++i) {
        ASSERT_EQ(Entry(i)->State(), 0) << i;
        ASSERT_FALSE(Entry(i)->upgradeButton->activeSelf()) << i;
    }
    EXPECT_EQ(Entry(1)->backgroundImage->sprite, &gInactive);
    // The widgets show totals at level 0, where the booster's factor of 1 reads as 100%; the entry
    // texts checked next show what one step adds.
    EXPECT_THAT(Values(), ElementsAre("0", "0", "100%"));
    EXPECT_EQ(Entry(0)->txtCurrentValue->text(), "2.5");
    EXPECT_EQ(Entry(1)->txtCurrentValue->text(), "5");
    EXPECT_EQ(Entry(2)->txtCurrentValue->text(), "1%");
}

TEST_F(TalentTreeTest, ExactlyThePriceIsAffordableAndBuyingItLeavesNothing) {
    // One coin short of the first price of 50.
    coins->SetValue(49);
    Build({damage, health, booster});
    EXPECT_FALSE(Entry(0)->CanUpgrade());
    EXPECT_EQ(Entry(0)->txtUpgradeCost->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Entry(0)->upgradeButtonImage->sprite, &gBuyOff);
    Entry(0)->OnClicked();
    EXPECT_EQ(TalentTree::TalentTreeLevel(), 0) << "a short balance buys nothing";
    EXPECT_FLOAT_EQ(coins->Value(), 49);

    // No frame is stepped between the new balance and the checks, so the entry's colour and sprite
    // have to follow at once.
    coins->SetValue(50);
    EXPECT_TRUE(Entry(0)->CanUpgrade());
    EXPECT_EQ(Entry(0)->txtUpgradeCost->color, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(Entry(0)->upgradeButtonImage->sprite, &gBuyOn);
    Buy(0);
    EXPECT_FLOAT_EQ(coins->Value(), 0);
    EXPECT_EQ(TalentTree::TalentTreeLevel(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("talentTreeLevel", 0), 1);
    EXPECT_EQ(stats->DamageLevel(), 1);
    EXPECT_EQ(Entry(0)->State(), 2);
    EXPECT_EQ(Entry(1)->State(), 1);
    EXPECT_FALSE(Entry(0)->upgradeButton->activeSelf());
    EXPECT_TRUE(Entry(1)->upgradeButton->activeSelf());
    EXPECT_FLOAT_EQ(Entry(0)->progressValue->fillAmount(), 1);
}

TEST_F(TalentTreeTest, APurchasePlaysOutBehindTheTouchBlockAndSendsTheCountBeforeIt) {
    coins->SetValue(1000);
    // With a single kind the chain is fifty damage entries, so entry 1 is the next damage step, at
    // 100 coins.
    Build({damage});
    engine::Debug::Capture log;
    Entry(0)->OnClicked();
    // The event carries the level from before the purchase, 0 here, although the saved level is
    // already 1 after the click.
    EXPECT_THAT(sdk->events, ElementsAre("TalentTree:0_complete"));
    EXPECT_TRUE(log.Contains("Getting called"));
    EXPECT_TRUE(tree->touchBlock->activeSelf());
    EXPECT_TRUE(Entry(0)->anim->IsPlaying("UpgradeComplete"));
    EXPECT_EQ(Entry(1)->State(), 0) << "the next entry opens only later in the sequence";
    Entry(1)->OnClicked();
    EXPECT_EQ(TalentTree::TalentTreeLevel(), 1) << "nothing else can be bought meanwhile";
    // By 0.9 seconds the progress bar has begun to fill, and by 1.3 seconds the next entry has
    // opened; the touch block goes once the whole sequence ends.
    world.StepSeconds(0.9f);
    EXPECT_GT(Entry(0)->progressValue->fillAmount(), 0);
    world.StepSeconds(0.4f);
    EXPECT_EQ(Entry(1)->State(), 1);
    EXPECT_TRUE(Entry(1)->anim->IsPlaying("UpgradeUnlocked"));
    ASSERT_TRUE(world.StepUntil([this] { return !tree->IsUpgrading(); }, 120));
    EXPECT_FALSE(tree->touchBlock->activeSelf());

    // Two damage entries: Damage() is 5 and the widget says so.
    Buy(1);
    EXPECT_THAT(sdk->events, ElementsAre("TalentTree:0_complete", "TalentTree:1_complete"));
    EXPECT_FLOAT_EQ(stats->Damage(), 5);
    EXPECT_THAT(Values(), ElementsAre("5"));
    EXPECT_FLOAT_EQ(coins->Value(), 1000 - 50 - 100);
}

TEST_F(TalentTreeTest, OpeningThePageReplaysTheEntriesAndScrollsToTheNextOneToBuy) {
    // Four levels are bought: entries 0 to 3 are done and entry 4 is the one for sale.
    engine::PlayerPrefs::SetInt("talentTreeLevel", 4);
    Build({damage, health, booster});
    EXPECT_EQ(Entry(3)->State(), 2);
    EXPECT_EQ(Entry(4)->State(), 1);
    const engine::Vector2 start = tree->contentRect->anchoredPosition();
    // Puts the bar on the other page first, so the click that follows is a change to the talent
    // page.
    bar->SetCurrentButtonIndex(0);
    pageButtons[1]->OnClicked();
    // Entry 7 is still locked, which shows that the clip is not limited to bought or active
    // entries.
    EXPECT_TRUE(Entry(7)->anim->IsPlaying("UpgradeAppear"));
    world.StepSeconds(0.6f);
    // For level 4 the content moves down by 460 * 4 - 250 = 1590.
    EXPECT_FLOAT_EQ(tree->contentRect->anchoredPosition().y, start.y - (460 * 4 - 250));
    // Entry 4 spans 1840 to 2240 from the bottom, so a height of 2040 ends at its middle.
    EXPECT_FLOAT_EQ(tree->completeArea->sizeDelta().y, 4 * 460 + 200)
        << "the highlight reaches the active entry";

    // Another page does not replay the clips; coming back does.
    for (const auto& e : tree->LoadedUpgrades())
        e->anim->Stop();
    pageButtons[0]->OnClicked();
    EXPECT_FALSE(Entry(7)->anim->isPlaying());
    pageButtons[1]->OnClicked();
    EXPECT_TRUE(Entry(7)->anim->IsPlaying("UpgradeAppear"));
}

TEST_F(TalentTreeTest, AFullyBoughtTreeShowsEveryEntryDoneAndScrollsNoFurtherThanTheLast) {
    engine::PlayerPrefs::SetInt("talentTreeLevel", 150);
    // More than the dearest price of 7500, so a refused click comes from the tree being complete
    // and not from the balance.
    coins->SetValue(100000);
    Build({damage, health, booster});
    EXPECT_TRUE(tree->IsComplete());
    for (int i = 0; i < 150; ++i) {
        ASSERT_EQ(Entry(i)->State(), 2) << i;
        ASSERT_FALSE(Entry(i)->upgradeButton->activeSelf()) << i;
    }
    const engine::Vector2 start = tree->contentRect->anchoredPosition();
    pageButtons[1]->OnClicked();
    world.StepSeconds(0.6f);
    // There is no entry 150 to scroll to, so the target is held at the last index: 460 * 149 - 250
    // = 68290.
    EXPECT_FLOAT_EQ(tree->contentRect->anchoredPosition().y, start.y - (460 * 149 - 250));
    Entry(149)->OnClicked();
    EXPECT_EQ(TalentTree::TalentTreeLevel(), 150) << "nothing more to buy";
    EXPECT_FLOAT_EQ(coins->Value(), 100000);

    // Buying the very last entry finishes the chain the same way.
    engine::PlayerPrefs::SetInt("talentTreeLevel", 149);
    // The old page goes before the new one is built, and the emptied button list makes index 1 the
    // new page's button rather than a destroyed one.
    world.runtime().DestroyAll();
    pageButtons.clear();
    Build({damage, health, booster});
    Buy(149);
    EXPECT_TRUE(tree->IsComplete());
    EXPECT_EQ(Entry(149)->State(), 2);
    EXPECT_FALSE(tree->touchBlock->activeSelf());
}

// The stored value of a key as the file holds it ("" when absent).
std::string InFile(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    // A second, read-only connection sees only what has been committed, so a write still pending
    // in the game's own connection does not show up here.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &q, nullptr) == SQLITE_OK) {
            // Parameters count from 1 while result columns count from 0; SQLITE_TRANSIENT makes
            // SQLite take its own copy of the key.
            sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        }
        // Finalizing comes before closing, since SQLite refuses to close a connection that still
        // has statements. Both calls accept null, which covers a failed prepare or open.
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return value;
}

TEST_F(TalentTreeTest, APurchaseReachesTheFileInOneCommit) {
    // The process id keeps test runs side by side from sharing a file, and a leftover under the
    // same name is removed before opening.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("hb-talents-" + std::to_string(::getpid()) + ".sqlite3"))
            .string();
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::PlayerPrefs::Open(path));
    coins->SetValue(80);
    Build({damage, health, booster});
    const std::string before = InFile(path, "Coins");
    // Without a stored value here, the later comparison could match two empty strings and prove
    // nothing.
    ASSERT_FALSE(before.empty());
    std::string midPurchase;
    // The handler runs in the middle of the purchase, when 50 of the 80 coins have left the
    // balance in memory, and reads what the file holds at that moment.
    coins->ValueChangedEvent.Add([&](float) { midPurchase = InFile(path, "Coins"); });
    Buy(0);
    EXPECT_EQ(midPurchase, before) << "the price is not saved on its own";
    // The tree level, the damage level and the new balance are all in the file afterwards, though
    // the handler still saw the old balance there.
    EXPECT_EQ(InFile(path, "talentTreeLevel"), "1");
    EXPECT_EQ(InFile(path, "TalentTreeDamage"), "1");
    EXPECT_NE(InFile(path, "Coins"), before);
    // The store lets go of the file before it is deleted.
    engine::PlayerPrefs::Close();
    std::filesystem::remove(path);
}

} // namespace
