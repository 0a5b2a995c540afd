/*
 * Tests the main menu: its row of chapter cards, the browse buttons, the reward steps and the play
 * action. A test calls MakeChapters, sets win counts if it needs them, then calls Build, which
 * wires the panel to the chapters and shared assets; the first frame lets the panel load its
 * cards. The level resource holds a position counted from 0, while chapterIndex and the level
 * number count from 1. Results are read from the cards, the resources and the assets that the
 * panel writes.
 */
#include "tests/game/framework/FrameworkFixture.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/framework/GameStats.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/menus/ChapterDataUILoader.h"
#include "game/menus/ChapterProgressStepUI.h"
#include "game/menus/ChapterRewardSteps.h"
#include "game/menus/MainMenuPanel.h"

#include <string>
#include <vector>

namespace {

// Makes the cards for the panel. It stays at namespace scope because the panel is given its
// address. chapterIcon and progressBar are not assigned, so these tests run the card without them.
const engine::Prefab<ChapterDataUILoader> kCard("TestChapterCard", [] {
    auto* go = engine::GameObject::Create("Card");
    auto* card = go->AddComponent<ChapterDataUILoader>();
    card->txtHeader = engine::GameObject::Create("Header", go->transform())->AddComponent<engine::Text>();
    card->txtChapterProgress =
        engine::GameObject::Create("Progress", go->transform())->AddComponent<engine::Text>();
    card->canvasGroup = go->AddComponent<engine::CanvasGroup>();
    card->canvas = go->AddComponent<engine::Canvas>();
    card->canvas->overrideSorting = true;
    card->progressCanvas =
        engine::GameObject::Create("ProgressGroup", go->transform())->AddComponent<engine::CanvasGroup>();
    card->movingCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    auto* anim = go->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    for (const char* name : {"HideChapter", "ShowChapter", "ActiveateChapter", "DeactivateChapter"}) {
        // At 0.4 s a clip ends well within the one-second waits of the browse test, which also
        // leave time for the fade-in that follows.
        auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, 0.4f);
        clip->SetCurve("", "localScale.z", engine::AnimationCurve::Linear(0, 1, 0.4f, 1));
        anim->AddClip(clip);
    }
    card->anim = anim;
    return card;
});

// Assigns just the hint; the background, icon and index text are left out, since the panel tests
// look at a step's state and claims and not at its appearance.
const engine::Prefab<ChapterProgressStepUI> kStep("TestRewardStep", [] {
    auto* go = engine::GameObject::Create("Step");
    auto* step = go->AddComponent<ChapterProgressStepUI>();
    step->tapToClaimContent = engine::GameObject::Create("Hint", go->transform());
    return step;
});

struct MainMenuPanelTest : FrameworkFixture {
    std::vector<ChapterData*> chapters;
    LevelAResource* level = nullptr;
    CoinAResource* coins = nullptr;
    CurrentChapterData* current = nullptr;
    GameStats* stats = nullptr;
    MainMenuPanel* menu = nullptr;
    bool gameplayLoaded = false;

    void SetUp() override {
        FrameworkFixture::SetUp();
        level = engine::AssetDatabase::Create<LevelAResource>("Level");
        level->prefKey = "Level";
        coins = engine::AssetDatabase::Create<CoinAResource>("Coins");
        coins->prefKey = "Coins";
        current = engine::AssetDatabase::Create<CurrentChapterData>("CurrentChapterData");
        stats = engine::AssetDatabase::Create<GameStats>("GameStats");
        // The scene only raises the flag, which lets a test see that playing led to a load.
        world.RegisterScene("Gameplay", [this] { gameplayLoaded = true; });
    }
    // Numbers chapters from 1. Each is complete at 2 wins and has a step at 1 win for 40 coins and
    // one at 2 wins for 60. The reward keys include the chapter number, as in "Ch2Step1", so a
    // claim in one chapter leaves the others open.
    void MakeChapters(int count) {
        for (int i = 1; i <= count; ++i) {
            auto* c = engine::AssetDatabase::Create<ChapterData>("Ch" + std::to_string(i));
            c->chapterName = "Chapter " + std::to_string(i);
            c->chapterIndex = i;
            c->requiredWins = 2;
            c->rewardSteps = {{1, 40, coins, "Ch" + std::to_string(i) + "Step1"},
                              {2, 60, coins, "Ch" + std::to_string(i) + "Step2"}};
            chapters.push_back(c);
        }
    }
    // Call this after MakeChapters: the list is handed to the panel here, and chapters made later
    // would not reach it.
    void Build() {
        AddManagers();
        engine::BuildScope scope;
        auto* screen = engine::GameObject::Create("Screen");
        screen->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::Create("Home", screen->transform());
        menu = go->AddComponent<MainMenuPanel>();
        // One asset serves both fields, so a value written through either is seen through the
        // other.
        menu->resource = level;
        menu->levelResource = level;
        menu->chaptersData = chapters;
        menu->currentChapterData = current;
        menu->gameStats = stats;
        menu->currentChapterContent = &kCard;
        menu->chapterContentHolder = engine::GameObject::Create("Cards", go->transform())->transform();
        menu->nextButton = engine::GameObject::Create("Next", go->transform());
        menu->backButton = engine::GameObject::Create("Back", go->transform());
        auto* steps =
            engine::GameObject::Create("Steps", go->transform())->AddComponent<ChapterRewardSteps>();
        steps->stepTemplate = &kStep;
        steps->stepHolder = steps->transform();
        menu->rewardSteps = steps;
    }
    // Searches by chapterIndex, counted from 1, and not by place in the list. It returns null when
    // no card matches, and X and the tests use the result unchecked, so ask only for chapters that
    // were made.
    ChapterDataUILoader* Card(int chapterIndex) const {
        for (const auto& c : menu->LoadedChapters())
            if (c->ChapterIndex() == chapterIndex) return c.get();
        return nullptr;
    }
    float X(int chapterIndex) const { return Card(chapterIndex)->transform()->localPosition().x; }
};

TEST_F(MainMenuPanelTest, TheResourcePicksTheChapterTruncatedAndClampedToTheList) {
    MakeChapters(5);
    Build();
    struct Case {
        float value;
        int chapterIndex;
    };
    // The value is cut to a whole number, then clamped: 2.9 becomes 2, which is chapter 3; 7.9
    // becomes 7, beyond the list, so chapter 5; -3 gives chapter 1. No frame is stepped, as the
    // answer follows SetValue at once.
    for (const Case c : {Case{0, 1}, Case{2.9f, 3}, Case{7.9f, 5}, Case{-3, 1}, Case{4, 5}}) {
        level->SetValue(c.value);
        EXPECT_EQ(menu->CurrentChapter()->chapterIndex, c.chapterIndex) << c.value;
    }
    // With no chapters there is nothing to clamp to, so the result is null.
    menu->chaptersData.clear();
    EXPECT_EQ(menu->CurrentChapter(), nullptr);
}

TEST_F(MainMenuPanelTest, AFreshInstallOpensOnTheFirstChapterAndKeepsTheLevelNumberWithIt) {
    MakeChapters(3);
    Build();
    world.Step();
    EXPECT_EQ(menu->CurrentChapterIndex(), 1);
    EXPECT_FALSE(menu->backButton->activeSelf());
    EXPECT_TRUE(menu->nextButton->activeSelf());
    EXPECT_EQ(LevelNumber::Value(), 1);
    EXPECT_FLOAT_EQ(Card(1)->transform()->localScale().x, 1);
    // Neighbours sit 250 apart: the next card is dimmed to 0.4, and the one two places away is
    // fully transparent.
    EXPECT_FLOAT_EQ(X(2), 250);
    EXPECT_FLOAT_EQ(Card(2)->canvasGroup->alpha(), 0.4f);
    EXPECT_FLOAT_EQ(Card(3)->canvasGroup->alpha(), 0) << "out of view";
    EXPECT_GT(Card(1)->canvas->sortingOrder, Card(2)->canvas->sortingOrder) << "the centre card in front";
    ASSERT_EQ(menu->LoadedStepProgresses().size(), 2u);
    // Without wins the first step is the current one (1), not a reached one (0), so nothing can be
    // claimed.
    EXPECT_EQ(menu->LoadedStepProgresses()[0]->StateReward(), 1);
    EXPECT_FALSE(menu->HaveRewardToClaim());
}

TEST_F(MainMenuPanelTest, NextOnChapterOneOfThreeSlidesTheRowAndFadesTheNewCentreIn) {
    MakeChapters(3);
    Build();
    world.Step();
    menu->NextButton();
    EXPECT_EQ(menu->CurrentChapterIndex(), 2);
    EXPECT_TRUE(menu->backButton->activeSelf());
    EXPECT_TRUE(menu->nextButton->activeSelf()) << "2 of 3: one more to the right";
    // The orders are in place right after the call, before a frame passes, so the cards overlap
    // correctly from the start of the slide.
    EXPECT_EQ(Card(2)->canvas->sortingOrder, 3);
    EXPECT_EQ(Card(1)->canvas->sortingOrder, 2);
    EXPECT_EQ(Card(3)->canvas->sortingOrder, 1);
    world.StepSeconds(1);
    // The whole row moves one place left: 0 to -250, 250 to 0 and 500 to 250. BackButton later
    // returns each card to where it began.
    EXPECT_FLOAT_EQ(X(1), -250);
    EXPECT_FLOAT_EQ(X(2), 0);
    EXPECT_FLOAT_EQ(X(3), 250);
    EXPECT_FLOAT_EQ(Card(2)->progressCanvas->alpha(), 1);
    EXPECT_FLOAT_EQ(Card(1)->progressCanvas->alpha(), 0);
    menu->BackButton();
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(X(1), 0);
    EXPECT_FLOAT_EQ(X(2), 250);
    EXPECT_FLOAT_EQ(X(3), 500);
}

TEST_F(MainMenuPanelTest, ACompleteChapterMovesTheMenuOnAndPlayClaimsTheReachedStepsFirst) {
    MakeChapters(3);
    // Chapter 1 has both of its required wins and is complete; chapter 2 has one of two, so the
    // menu stops there.
    chapters[0]->SetWinCount(2);
    chapters[1]->SetWinCount(1);
    Build();
    world.Step();
    // The resource went from 0 to 1, the position of chapter 2, and the level number followed.
    EXPECT_FLOAT_EQ(level->Value(), 1);
    EXPECT_EQ(menu->CurrentChapterIndex(), 2);
    EXPECT_EQ(LevelNumber::Value(), 2);
    ASSERT_TRUE(menu->HaveRewardToClaim());
    EXPECT_EQ(menu->GetActiveReward(), menu->LoadedStepProgresses()[0].get());

    // Begins at chapter 3, so finding chapter 2 afterwards shows that LoadScene wrote it.
    current->chapterData = chapters[2];
    menu->LoadScene();
    // The second step needs 2 wins and stays unclaimed; paying it too would make 100.
    EXPECT_FLOAT_EQ(coins->Value(), 40) << "the first step of chapter 2 (one win) was claimed";
    EXPECT_FALSE(menu->HaveRewardToClaim());
    EXPECT_EQ(current->chapterData, chapters[1]);
    EXPECT_EQ(stats->totalPlayPressCount(), 1);
    // The claim, the chapter and the press count are settled within the call, while the scene load
    // is checked a frame later.
    world.Step();
    EXPECT_TRUE(gameplayLoaded);
}

TEST_F(MainMenuPanelTest, WithASingleChapterBothBrowseButtonsAreHidden) {
    MakeChapters(1);
    Build();
    world.Step();
    // The only chapter is both first and last, so neither direction has a card.
    EXPECT_FALSE(menu->backButton->activeSelf());
    EXPECT_FALSE(menu->nextButton->activeSelf());
}

} // namespace
