/*
 * Tests a chapter card, the reward step widget and the function that turns a win count into step
 * states. The card fixture makes one chapter asset per test; Build then assembles a card with
 * code-made clips, and a test sets the wins before LoadChapter puts them on the card. The step
 * fixture reuses that set-up but builds a step with a reward instead of a card. Card moves and
 * fades run on engine time, so the tests step the world to sample them midway and at the end.
 */
#include "game/menus/ChapterDataUILoader.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/level/ChapterData.h"
#include "game/level/ChapterReward.h"
#include "game/menus/ChapterProgressStepUI.h"
#include "game/menus/ChapterRewardSteps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using ::testing::ElementsAre;

namespace {

struct ChapterDataUILoaderTest : ::testing::Test {
    engine::testing::World world;
    ChapterData* chapter = nullptr;
    ChapterDataUILoader* card = nullptr;

    void SetUp() override {
        // The asset database is static, so assets left by an earlier test would otherwise still be
        // there when this chapter is created.
        engine::AssetDatabase::Clear();
        chapter = engine::AssetDatabase::Create<ChapterData>("Chapter");
        chapter->chapterName = "Lobby";
        chapter->chapterIndex = 2;
        chapter->requiredWins = 5;
    }
    void TearDown() override {
        // Scene objects hold plain pointers to assets, such as a reward's targetResource, so they
        // are destroyed before the database is emptied.
        world.runtime().DestroyAll();
        engine::AssetDatabase::Clear();
    }
    void Build() {
        engine::BuildScope scope;
        auto* screen = engine::GameObject::Create("Screen");
        screen->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::Create("Card", screen->transform());
        card = go->AddComponent<ChapterDataUILoader>();
        card->txtHeader = engine::GameObject::Create("Header", go->transform())->AddComponent<engine::Text>();
        card->txtChapterProgress =
            engine::GameObject::Create("Progress", go->transform())->AddComponent<engine::Text>();
        card->chapterIcon =
            engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
        auto* bar = engine::GameObject::Create("Bar", go->transform())->AddComponent<engine::Image>();
        bar->type = engine::Image::Type::Filled;
        card->progressBar = bar;
        card->canvasGroup = go->AddComponent<engine::CanvasGroup>();
        card->canvas = go->AddComponent<engine::Canvas>();
        card->canvas->overrideSorting = true;
        card->progressCanvas =
            engine::GameObject::Create("ProgressGroup", go->transform())->AddComponent<engine::CanvasGroup>();
        card->movingCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        auto* anim = go->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        for (const char* name : {"HideChapter", "ShowChapter", "ActiveateChapter", "DeactivateChapter"}) {
            // The clips carry these exact names, odd spelling included. Each lasts 0.4 s, which
            // the move test relies on: halfway at 0.2 s, finished by 0.5 s.
            auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, 0.4f);
            // Holds the z scale at 1 for the whole clip, so the clip has a length but leaves the
            // position, x scale and alpha that the tests read to the card's own code.
            clip->SetCurve("", "localScale.z", engine::AnimationCurve::Linear(0, 1, 0.4f, 1));
            anim->AddClip(clip);
        }
        card->anim = anim;
    }
    // Reads the header's own active flag; an inactive parent would not change the answer.
    bool HeaderShown() const { return card->txtHeader->gameObject()->activeSelf(); }
};

TEST_F(ChapterDataUILoaderTest, TheCardShowsTheWinsAgainstTheRequiredWins) {
    Build();
    struct Case {
        int wins;
        const char* text;
        float fill;
    };
    // The text keeps the real count while the fill is capped: 3 of 5 wins fill 0.6, but 7 of 5
    // read "7/5" and fill 1, not 1.4. The wins are set before each LoadChapter because that call
    // refreshes the card.
    for (const Case c : {Case{3, "3/5", 0.6f}, Case{7, "7/5", 1.0f}, Case{0, "0/5", 0.0f}}) {
        chapter->SetWinCount(c.wins);
        card->LoadChapter(chapter);
        EXPECT_EQ(card->txtChapterProgress->text(), c.text);
        EXPECT_FLOAT_EQ(card->progressBar->fillAmount(), c.fill) << c.wins;
    }
    EXPECT_EQ(card->txtHeader->text(), "Lobby");
    EXPECT_EQ(card->ChapterIndex(), 2);
}

TEST_F(ChapterDataUILoaderTest, HidingTheCentreCardDuringItsFadeInNeverShowsTheHeader) {
    Build();
    card->LoadChapter(chapter);
    card->LoadData({0, 0, 0}, 1, 1);
    card->HideExtraContent();
    // This call starts the delayed fade-in, though it reads like a query. The wait is still
    // running when HideChapter arrives 0.1 s later.
    card->IsActive();
    world.StepSeconds(0.1f);
    EXPECT_FALSE(HeaderShown()) << "the fade-in waits 0.25 s";
    card->HideChapter({0, 0, 0}, {-500, 0, 0});
    // A full second is far beyond the 0.25 s wait, so a fade-in that outlived the hide would have
    // shown the header by now.
    world.StepSeconds(1);
    EXPECT_FALSE(HeaderShown());
    EXPECT_FLOAT_EQ(card->progressCanvas->alpha(), 0);

    // Left alone, the fade-in shows the header at 0.25 s and the progress 0.15 s later.
    card->IsActive();
    // Just past the header's moment and short of the progress's at 0.40 s; the second step brings
    // the total to 0.47 s.
    world.StepSeconds(0.27f);
    EXPECT_TRUE(HeaderShown());
    EXPECT_LT(card->progressCanvas->alpha(), 1);
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(card->progressCanvas->alpha(), 1);
}

TEST_F(ChapterDataUILoaderTest, AMoveTakesItsClipsLengthAndRecordsTheDrawingOrder) {
    Build();
    card->LoadChapter(chapter);
    // The arguments are position, scale and alpha, in that order.
    card->LoadData({250, 0, 0}, 0.7f, 0.4f);
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(card->canvasGroup->alpha(), 0.4f);
    card->ActiveChapter({250, 0, 0}, {0, 0, 0});
    EXPECT_EQ(card->CanvasOrder(), 3);
    EXPECT_EQ(card->canvas->sortingOrder, 0) << "the order applies only through SetCanvasOrder";
    card->SetCanvasOrder();
    EXPECT_EQ(card->canvas->sortingOrder, 3);
    world.StepSeconds(0.2f);
    // Half of the 0.4 s clip on a linear curve is half the way from 250 to 0. The tolerance is
    // about one frame of travel: 625 units a second is 10.4 per frame at 60 frames a second.
    EXPECT_NEAR(card->transform()->localPosition().x, 125, 10);
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(card->transform()->localPosition().x, 0);
    EXPECT_TRUE(HeaderShown()) << "the new centre card fades its progress in";
    card->DeactiveChapter({0, 0, 0}, {-250, 0, 0});
    // Each kind of move has its own rank: into the centre 3, out of the centre 2, in from outside
    // 1. Overlapping cards thus keep the new centre in front.
    EXPECT_EQ(card->CanvasOrder(), 2);
    card->ShowChapter({500, 0, 0}, {250, 0, 0});
    EXPECT_EQ(card->CanvasOrder(), 1);
}

struct ChapterProgressStepUITest : ChapterDataUILoaderTest {
    CoinAResource* coins = nullptr;
    ChapterProgressStepUI* step = nullptr;
    ResourceChapterReward* reward = nullptr;

    void SetUp() override {
        // The base set-up clears the asset database, so coins must be created after it or they
        // would be dropped.
        ChapterDataUILoaderTest::SetUp();
        coins = engine::AssetDatabase::Create<CoinAResource>("Coins");
        coins->prefKey = "Coins";
    }
    static ChapterProgressStepUI* MakeStep() {
        auto* go = engine::GameObject::Create("Step");
        auto* s = go->AddComponent<ChapterProgressStepUI>();
        s->background = go->AddComponent<engine::Image>();
        s->rewardIcon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
        s->tapToClaimContent = engine::GameObject::Create("Hint", go->transform());
        s->txtStepIndex = engine::GameObject::Create("Index", go->transform())->AddComponent<engine::Text>();
        return s;
    }
    // Builds a step whose reward pays 40 coins. State 0 makes it claimable and 1 leaves it not yet
    // reached. The reward is filled in before Load receives it, and the index 1 becomes the label
    // "1".
    void BuildStep(int state) {
        engine::BuildScope scope;
        step = MakeStep();
        reward = step->gameObject()->AddComponent<ResourceChapterReward>();
        reward->prefsKey = "LobbyReward1";
        reward->rewardValue = 40;
        reward->targetResource = coins;
        step->Load(reward, 1, state);
    }
};

TEST_F(ChapterProgressStepUITest, TappingAClaimableStepTwiceClaimsOnce) {
    BuildStep(0);
    EXPECT_TRUE(step->CanClaimReward());
    EXPECT_TRUE(step->tapToClaimContent->activeSelf());
    EXPECT_EQ(step->txtStepIndex->text(), "1");
    step->OnClick();
    // The second tap finds the reward already claimed, so the total stays at 40 instead of
    // reaching 80.
    step->OnClick();
    EXPECT_FLOAT_EQ(coins->Value(), 40);
    EXPECT_FALSE(reward->CanClaim());
    EXPECT_FALSE(step->tapToClaimContent->activeSelf());
}

TEST_F(ChapterProgressStepUITest, AStepNotReachedShowsNoHintAndIgnoresTaps) {
    BuildStep(1);
    // The reward itself is still open; the step's state is what blocks the claim. That is why both
    // flags are checked.
    EXPECT_TRUE(reward->CanClaim());
    EXPECT_FALSE(step->CanClaimReward());
    EXPECT_FALSE(step->tapToClaimContent->activeSelf());
    step->OnClick();
    EXPECT_FLOAT_EQ(coins->Value(), 0);
    EXPECT_TRUE(reward->CanClaim());
}

TEST(ChapterRewardSteps, StepsAreReachedBelowTheWinsThenOneIsCurrentAndTheRestLocked) {
    const std::vector<int> wins{1, 3, 5};
    struct Case {
        int wins;
        std::vector<int> states;
    };
    // A step is reached as soon as the wins equal its requirement: 3 wins give 0 for the steps at
    // 1 and 3, and 1 for the step at 5. Steps after the current one get 2, as with no wins, and 9
    // wins leave no current step at all.
    for (const Case& c : {Case{0, {1, 2, 2}}, Case{1, {0, 1, 2}}, Case{3, {0, 0, 1}}, Case{4, {0, 0, 1}},
                          Case{9, {0, 0, 0}}}) {
        std::vector<int> states;
        for (int i = 0; i < 3; ++i)
            states.push_back(ChapterRewardSteps::StateOf(wins, i, c.wins));
        EXPECT_EQ(states, c.states) << c.wins << " wins";
    }
}

} // namespace
