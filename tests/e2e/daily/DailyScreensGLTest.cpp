// The menu's vault page, challenges page and daily reward panel, drawn off-screen: each must be on
// screen when open. Each is checked by hiding it in the same frame and seeing its pixels change;
// the frames are saved as PNGs for a look.

#include "content/GameContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/Renderer.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/economy/AResource.h"
#include "game/economy/FlyingResourceCounter.h"
#include "game/economy/FlyingResourceUI.h"
#include "game/menus/AMiniBarButton.h"
#include "game/meta/ChallengeData.h"
#include "game/meta/ChallengeDataUI.h"
#include "game/meta/DailyRewardHolder.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/VaultManager.h"
#include "game/meta/VaultResourceManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // top row first
    int At(int sx, int sy, int c) const {
        const int y = height - 1 - sy;
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(sx)) * 4 +
                    static_cast<size_t>(c)];
    }
};

// Pixels of a screen rectangle that differ clearly between two frames.
int Changed(const Frame& a, const Frame& b, const engine::Rect& r) {
    int changed = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
            int diff = 0;
            for (int c = 0; c < 3; ++c)
                diff += std::abs(a.At(x, y, c) - b.At(x, y, c));
            changed += diff > 40 ? 1 : 0;
        }
    return changed;
}

struct DailyScreens : ::testing::Test {
    engine::testing::World world{{.seed = 3}};
    std::unique_ptr<engine::GameLoop> loop;
    std::string error;
    bool opened = false;

    void SetUp() override {
        engine::LaunchOptions options;
        options.headless = true;
        options.screenshotPath = "unused.png";
        options.width = kWidth;
        options.height = kHeight;
        loop = std::make_unique<engine::GameLoop>(options);
        opened = loop->Open(world.runtime(), error);
        AnalyticsSdk::Install(nullptr);
        std::string dataError;
        ASSERT_TRUE(content::LoadGameData(dataError)) << dataError;
        content::RegisterScenes();
        engine::Clock::SetFake(engine::DateTime(2026, 12, 24, 9, 0, 0));
    }
    void TearDown() override {
        world.runtime().DestroyAll();
        loop.reset();
        engine::Renderer::ui().Clear();
        engine::AssetDatabase::Clear();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            loop->Frame(world.runtime(), engine::GameLoop::kFixedStep);
    }
    Frame Capture(const char* saveAs = nullptr) {
        loop->Frame(world.runtime(), engine::GameLoop::kFixedStep);
        Frame f;
        EXPECT_TRUE(loop->renderer()->ReadPixels(f.rgba, f.width, f.height));
        if (saveAs) {
            std::string saveError;
            const std::string path = (std::filesystem::temp_directory_path() / saveAs).string();
            EXPECT_TRUE(loop->renderer()->SaveScreenshot(path, saveError)) << saveError;
        }
        return f;
    }
    // Taps a page's button of the navigation bar and waits for the page to slide in.
    void Open(const std::string& page) {
        engine::GameObject* go = world.runtime().FindByName("NavButton_" + page);
        ASSERT_NE(go, nullptr) << page;
        AMiniBarButton* button = go->GetComponent<AMiniBarButton>();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsUnlocked()) << page;
        button->OnClicked();
        Run(1.2f);
    }
    static engine::Rect RectOf(engine::Component* c) {
        return engine::RectTransform::Of(c->gameObject())->screenRect();
    }
};

TEST_F(DailyScreens, DailyPanelVaultPageAndChallengesPageAreDrawnWhenOpen) {
    ASSERT_TRUE(opened) << error;
    engine::AssetDatabase::Find<AResource>("Level")->SetValue(1); // the second chapter: the coin press runs
    engine::AssetDatabase::Find<AResource>("Coins")->SetValue(900);
    engine::AssetDatabase::Find<Vantor::ChallengeSystem::ChallengeData>("ChallengeKills")
        ->SetCurrentAmount(31);
    ASSERT_TRUE(world.LoadScene("MainMenu"));
    Run(3.0f); // the daily panel opens by itself on a first start

    auto* daily = engine::FindObjectOfType<DailyRewardPanel>(true);
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->content->activeSelf());
    DailyRewardHolder* day1 = daily->dailyRewardHolders.at(0).get();
    EXPECT_EQ(day1->txtHeader->text(), "Day 1");
    EXPECT_EQ(day1->CardState(), DailyRewardHolder::Ready);
    const Frame withDaily = Capture("hb-menu-daily.png");
    daily->content->SetActive(false);
    const Frame menu = Capture();
    EXPECT_GT(Changed(withDaily, menu, RectOf(day1)), 2000) << "the day 1 card is on screen";
    EXPECT_GT(Changed(withDaily, menu, RectOf(daily->dailyRewardHolders.at(6).get())), 4000) << "day 7";

    // Collecting sends coins flying from the card to the balance, drawn above every panel and bar.
    {
        FlyingResourceCounter::Origin from(day1->transform()->position());
        day1->OnClicked();
    }
    Run(0.2f);
    std::vector<FlyingResourceUI*> icons = engine::FindObjectsOfType<FlyingResourceUI>();
    ASSERT_FALSE(icons.empty());
    engine::Transform* layer = icons.front()->transform()->parent()->parent();
    EXPECT_EQ(layer->gameObject()->name, "FlyingLayer");
    EXPECT_EQ(layer->GetSiblingIndex(), static_cast<int>(layer->parent()->children().size()) - 1);
    EXPECT_EQ(engine::AssetDatabase::Find<AResource>("Coins")->Value(), 1000) << "paid at once";
    EXPECT_LT(engine::AssetDatabase::Find<AResource>("Coins")->ShowValue(), 1000) << "shown as they land";
    Run(1.5f);
    EXPECT_EQ(engine::AssetDatabase::Find<AResource>("Coins")->ShowValue(), 1000);

    auto* vault = engine::FindObjectOfType<VaultManager>(true);
    ASSERT_NE(vault, nullptr);
    engine::Clock::Advance(3600); // an hour of production
    Open("Vault");
    VaultResourceManager* press = vault->resourceManagers.at(0).get();
    EXPECT_EQ(press->txtRemainedTimer->text(), "3h 0m 0s remained");
    EXPECT_EQ(press->txtCurrentValue->text(), "75");
    EXPECT_FALSE(press->lockedContent->activeSelf());
    EXPECT_TRUE(vault->resourceManagers.at(1)->lockedContent->activeSelf()) << "the meat locker opens later";
    const Frame withVault = Capture("hb-menu-vault.png");
    vault->content->SetActive(false);
    const Frame noVault = Capture();
    EXPECT_GT(Changed(withVault, noVault, RectOf(press)), 8000) << "the coin press card is on screen";

    vault->content->SetActive(true);
    engine::GameObject* challenges = world.runtime().FindByName("ChallengesPage");
    ASSERT_NE(challenges, nullptr);
    Open("Challenges");
    std::vector<Vantor::ChallengeSystem::ChallengeDataUI*> cards =
        engine::FindObjectsOfType<Vantor::ChallengeSystem::ChallengeDataUI>();
    ASSERT_EQ(cards.size(), 5u);
    Vantor::ChallengeSystem::ChallengeDataUI* kills = cards.front();
    EXPECT_EQ(kills->txtProgress->text(), "Completed");
    EXPECT_EQ(kills->txtClaimButton->text(), "Claim");
    EXPECT_EQ(kills->LoadedSteps().size(), 4u) << "the steps are loaded";
    const Frame withChallenges = Capture("hb-menu-challenges.png");
    challenges->SetActive(false);
    const Frame noChallenges = Capture();
    EXPECT_GT(Changed(withChallenges, noChallenges, RectOf(kills)), 8000) << "the kills card is on screen";
}

} // namespace
