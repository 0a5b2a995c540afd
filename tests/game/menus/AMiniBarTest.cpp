/*
 * Follows a tap on the menu bar from the button to the index change, and on to the button widths
 * and the page shown. The bar reports a change as a (current, last) pair and also as the newly
 * selected button; the slider turns the new index into a page. Build prepares a bar but runs no
 * frame, so the start selection happens in the test's first step and is recorded like later ones.
 * Buttons that can be locked are tested without a bar, through their own click event.
 */
#include "tests/game/framework/FrameworkFixture.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/economy/ADataCollector.h"
#include "game/menus/AMiniBar.h"
#include "game/menus/AMiniBarButton.h"
#include "game/menus/AMiniBarSlider.h"

#include <gmock/gmock.h>

#include <memory>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

// Records both bar events in the order they arrive, so tests can check a whole history, including
// that a tap raised nothing.
struct AMiniBarTest : FrameworkFixture {
    AMiniBar* bar = nullptr;
    std::vector<AMiniBarButton*> buttons;
    std::vector<std::pair<int, int>> changes;
    std::vector<AMiniBarButton*> changedButtons;

    // The tests ask only whether a clip is playing, so one short scale curve serves for each name.
    static std::shared_ptr<engine::AnimationClip> Clip(const char* name) {
        auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, 0.3f);
        clip->SetCurve("", "localScale.x", engine::AnimationCurve::Linear(0, 1, 0.3f, 1.1f));
        return clip;
    }
    // Creates a button of kind B, so the lockable kinds share the plain button's setup, and
    // appends it to buttons. A button's place in that list is therefore its order of creation,
    // which the tests use as its index. The callers hold a BuildScope around it.
    template <typename B = AMiniBarButton> B* AddButton(engine::Transform* parent) {
        auto* go = engine::GameObject::Create("Button", parent);
        auto* button = go->AddComponent<B>();
        button->layoutElement = go->AddComponent<engine::LayoutElement>();
        button->buttonSizeMultiplier = 1.5f;
        // A straight line makes the width grow evenly with time, which the halfway check relies
        // on.
        button->lerpCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        button->backGround = go->AddComponent<engine::Image>();
        button->icon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
        auto* anim = go->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        for (const char* clip : {"ButtonSelected", "ButtonDeselected", "ButtonLockBounce"})
            anim->AddClip(Clip(clip));
        button->buttonAnim = anim;
        buttons.push_back(button);
        return button;
    }
    /// A bar configured `width` wide with `count` plain buttons, the start button at `start` (-1: none).
    void Build(float width, int count, int start) {
        AddManagers();
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Bar");
        for (int i = 0; i < count; ++i)
            AddButton(go->transform());
        bar = go->AddComponent<AMiniBar>();
        bar->layoutElement = go->AddComponent<engine::LayoutElement>();
        // Must be set before the first step: the buttons' base width is their share of this value
        // (900 / 3 = 300), and the bar's own width is replaced at startup.
        bar->layoutElement->SetPreferredWidth(width);
        for (AMiniBarButton* b : buttons)
            bar->miniBarButtons.emplace_back(b);
        if (start >= 0) bar->startButton = buttons[static_cast<size_t>(start)];
        // Subscribed before any frame runs, otherwise the event raised for the start button would
        // be missed.
        bar->buttonIndexChangedEvent.Add(
            [this](int current, int last) { changes.emplace_back(current, last); });
        bar->buttonChangedEvent.Add([this](AMiniBarButton* b) { changedButtons.push_back(b); });
    }
};

TEST_F(AMiniBarTest, ButtonsShareTheConfiguredWidthAndTheSelectedOneGrows) {
    Build(900, 3, 1);
    world.Step();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[static_cast<size_t>(i)]->ButtonIndex(), i);
        EXPECT_FLOAT_EQ(buttons[static_cast<size_t>(i)]->BaseWidth(), 300);
    }
    // The last index is 0 although no button was selected before, because the bar counts 0 as
    // current from the beginning.
    EXPECT_THAT(changes, ElementsAre(Pair(1, 0))) << "a start button at index 1 raises (1, 0)";
    EXPECT_THAT(changedButtons, ElementsAre(buttons[1]));
    EXPECT_TRUE(buttons[1]->IsSelected());
    EXPECT_TRUE(buttons[1]->buttonAnim->IsPlaying("ButtonSelected"));
    // About half of the 0.35 s growth: 300 + 150 × 0.17 / 0.35 is roughly 373. The wide bounds
    // leave room for frame steps.
    world.StepSeconds(0.17f);
    const float halfway = buttons[1]->layoutElement->preferredWidth();
    EXPECT_GT(halfway, 320);
    EXPECT_LT(halfway, 430);
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(buttons[1]->layoutElement->preferredWidth(), 450) << "300 × 1.5 after 0.35 s";
    EXPECT_FLOAT_EQ(buttons[0]->layoutElement->preferredWidth(), 300);

    // Another button: it grows, the old one shrinks back; tapping the selected one again raises nothing.
    buttons[2]->OnClicked();
    EXPECT_THAT(changes, ElementsAre(Pair(1, 0), Pair(2, 1)));
    EXPECT_EQ(bar->CurrentButtonIndex(), 2);
    EXPECT_EQ(bar->LastButtonIndex(), 1);
    // Longer than the 0.35 s change, so both widths have reached their final values and can be
    // compared exactly.
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(buttons[2]->layoutElement->preferredWidth(), 450);
    EXPECT_FLOAT_EQ(buttons[1]->layoutElement->preferredWidth(), 300);
    EXPECT_FALSE(buttons[1]->IsSelected());
    buttons[2]->OnClicked();
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(bar->GetMiniBarButtonByIndex(2), buttons[2]);
    // An index past the last button yields null, so callers have to check the result.
    EXPECT_EQ(bar->GetMiniBarButtonByIndex(7), nullptr);
}

TEST_F(AMiniBarTest, AStartButtonAtIndexZeroIsAlreadyCurrentAndRaisesNothing) {
    Build(900, 3, 0);
    world.Step();
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(buttons[0]->IsSelected()) << "0 is current from the start, so nothing selects it";
}

TEST_F(AMiniBarTest, TheBarWidthIsTheScreenLessAMarginUpTo1200) {
    struct Case {
        float screen, bar;
    };
    // The margin is 100 and the result stays within 0 to 1200: 1080 gives 980, 2000 is capped at
    // 1200, and 80 gives 0 instead of -20.
    for (const Case c : {Case{1000, 900}, Case{2000, 1200}, Case{80, 0}, Case{1080, 980}})
        EXPECT_FLOAT_EQ(AMiniBar::BarWidth(c.screen), c.bar) << c.screen;
    Build(900, 3, -1);
    world.Step();
    // Once started, the bar's own width follows the screen, whatever width was configured.
    EXPECT_FLOAT_EQ(bar->layoutElement->preferredWidth(),
                    AMiniBar::BarWidth(bar->ScreenWidthInCanvasUnits()));
    EXPECT_FLOAT_EQ(buttons[0]->BaseWidth(), 300) << "the buttons keep the share of the configured width";
}

TEST_F(AMiniBarTest, ALockableButtonBouncesBelowItsRoundAndWorksFromIt) {
    AddManagers();
    LockableMiniBarButton* button = nullptr;
    {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Bar");
        button = AddButton<LockableMiniBarButton>(go->transform());
        button->unlockRound = 5;
        button->txtLockedHint =
            engine::GameObject::Create("Hint", go->transform())->AddComponent<engine::Text>();
        button->lockedIcon = engine::SpriteLibrary::Find("lock");
        button->unlockedIcon = engine::SpriteLibrary::Find("talent");
    }
    int clicks = 0;
    button->buttonClickedEvent.Add([&clicks](AMiniBarButton*, int) { ++clicks; });
    // Set before the first step, so the button's starting look already belongs to round 4, one
    // short of the unlock.
    LevelNumber::SetValue(4);
    world.Step();
    EXPECT_FALSE(button->IsUnlocked());
    EXPECT_EQ(button->icon->sprite, button->lockedIcon);
    EXPECT_EQ(button->txtLockedHint->text(), "Unlock at <color=red>Chapter 5</color>");
    EXPECT_TRUE(button->txtLockedHint->gameObject()->activeSelf());
    button->OnClicked();
    // A tap on the locked button is swallowed: listeners hear nothing and the bounce is the only
    // response.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->buttonAnim->IsPlaying("ButtonLockBounce"));

    // The unlock round itself counts as unlocked, so 5 is enough for unlockRound 5.
    LevelNumber::SetValue(5);
    // The round changed after startup, so the test refreshes the button before reading its icon
    // and hint.
    button->UpdateUI();
    EXPECT_TRUE(button->IsUnlocked());
    EXPECT_EQ(button->icon->sprite, button->unlockedIcon);
    EXPECT_FALSE(button->txtLockedHint->gameObject()->activeSelf());
    button->OnClicked();
    EXPECT_EQ(clicks, 1);

    button->unlockRound = 1000;
    EXPECT_EQ(button->LockedHint(), "") << "no hint from round 1000 on";
}

TEST_F(AMiniBarTest, TheTalentButtonOpensAfterTheFirstLostLevelAndStaysStillBefore) {
    AddManagers();
    auto* losses = engine::AssetDatabase::Create<LoseCounter>("LoseCounter");
    losses->prefKey = "LoseCounter";
    TalentTreeMiniBarButton* button = nullptr;
    {
        engine::BuildScope scope;
        button = AddButton<TalentTreeMiniBarButton>(engine::GameObject::Create("Bar")->transform());
        button->loseCounter = losses;
    }
    int clicks = 0;
    button->buttonClickedEvent.Add([&clicks](AMiniBarButton*, int) { ++clicks; });
    world.Step();
    button->OnClicked();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->buttonAnim->isPlaying()) << "no bounce for this kind";
    losses->AddValue(1);
    // No UpdateUI comes between the added loss and this tap, so the lock must not be something
    // settled once at startup.
    button->OnClicked();
    EXPECT_EQ(clicks, 1);
}

TEST_F(AMiniBarTest, TheSliderTurnsTheNewIndexIntoAPage) {
    engine::PageScroller* scroller = nullptr;
    {
        engine::BuildScope scope;
        auto* viewport = engine::GameObject::Create("Viewport");
        auto* content = engine::GameObject::Create("Content", viewport->transform());
        // One page per button of the bar built below, so that index 2 is the last page.
        for (int i = 0; i < 3; ++i)
            engine::GameObject::Create("Page", content->transform());
        scroller = viewport->AddComponent<engine::PageScroller>();
        // The slider is given the scroller but no bar, and it exists before the bar's first step.
        engine::GameObject::Create("Slider")->AddComponent<AMiniBarSlider>()->horizontalScrollSnap = scroller;
    }
    Build(900, 3, 2);
    world.Step();
    // Nothing has been tapped yet, so the page comes from the start button alone.
    EXPECT_EQ(scroller->CurrentPage(), 2);
    buttons[1]->OnClicked();
    EXPECT_EQ(scroller->CurrentPage(), 1);
}

} // namespace
