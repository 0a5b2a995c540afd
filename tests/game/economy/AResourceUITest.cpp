/*
 * Runs two resource widgets against a real coin resource and reads back the label, icon and
 * animation they drive. The simple widget shows the stored value and follows its change event; the
 * other shows the local value, which taps raise, and replays a pulse animation. Both are built
 * inside a build scope with their references filled in, and the first world step then brings up
 * the first text and sprite.
 */
#include "content/ui/GameIcons.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/economy/AResourceSimpleUI.h"
#include "game/economy/AResourceSimpleUILocalValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct AResourceUITest : ::testing::Test {
    engine::testing::World world;
    CoinAResource* coins = nullptr;
    engine::Text* label = nullptr;
    engine::Image* icon = nullptr;

    void SetUp() override {
        engine::AssetDatabase::Clear();
        coins = engine::AssetDatabase::Create<CoinAResource>("Coins");
        coins->prefKey = "Coin";
        // The fraction tells rounding from cutting off: 12.6 has to show as 13, not 12.
        coins->defaultValue = 12.6f;
        // The icons must be registered before the lookup on the next line can find "coin".
        content::RegisterGameIcons();
        coins->resourceSprite = engine::SpriteLibrary::Find("coin");
    }
    void TearDown() override {
        // Objects go before assets, because a widget takes its listener off the resource when it
        // is destroyed and the resource must still exist then.
        world.runtime().DestroyAll();
        engine::AssetDatabase::Clear();
    }
    /// An object with a value label and an icon below it.
    engine::GameObject* MakeWidget() {
        // The two children are left in label and icon, so a second call would point these fields
        // at the newer widget.
        auto* go = engine::GameObject::Create("Widget");
        label = engine::GameObject::Create("Value", go->transform())->AddComponent<engine::Text>();
        icon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
        return go;
    }
};

TEST_F(AResourceUITest, TheStoredValueShowsRoundedAndFollowsEveryWriteUntilTheWidgetGoes) {
    AResourceSimpleUI* ui = nullptr;
    {
        engine::BuildScope scope;
        ui = MakeWidget()->AddComponent<AResourceSimpleUI>();
        ui->resource = coins;
        ui->txtValue = label;
        ui->icon = icon;
    }
    world.Step();
    EXPECT_EQ(label->text(), "13");
    EXPECT_EQ(icon->sprite, coins->resourceSprite);
    struct Case {
        float value;
        const char* shown;
    };
    // Halves go away from zero: 2.5 gives 3, where rounding to even would give 2, and -7.5 gives
    // -8. A small negative such as -0.4 must not show as "-0", and 1234567 must come out in plain
    // digits, without an exponent or separators.
    for (const Case c :
         {Case{2.4f, "2"}, Case{2.5f, "3"}, Case{-0.4f, "0"}, Case{-7.5f, "-8"}, Case{1234567, "1234567"}}) {
        coins->SetValue(c.value);
        EXPECT_EQ(label->text(), c.shown) << c.value;
    }
    engine::Destroy(ui->gameObject());
    world.Step();
    // The resource outlives the widget, so a listener left behind would be called on an object
    // that is gone.
    EXPECT_EQ(coins->ValueChangedEvent.Count(), 0) << "the widget let go of the resource";
    coins->SetValue(5); // reaches nobody
}

TEST_F(AResourceUITest, TheInLevelValueCountsTapsByFiftyAndRestartsThePulseEachTime) {
    AResourceSimpleUILocalValue* ui = nullptr;
    engine::Animation* anim = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject* go = MakeWidget();
        anim = go->AddComponent<engine::Animation>();
        // With automatic play off, a pulse that runs before the first tap can only have been
        // started by the widget.
        anim->playAutomatically = false;
        auto clip =
            std::make_shared<engine::AnimationClip>("CollectedResource", engine::WrapMode::Once, 0.4f);
        // The pulse begins at 1.3 times the size and settles at 1 after 0.4 s.
        clip->SetCurve("", "localScale.x", engine::AnimationCurve::Linear(0, 1.3f, 0.4f, 1));
        anim->AddClip(clip);
        ui = go->AddComponent<AResourceSimpleUILocalValue>();
        ui->resource = coins;
        ui->txtValue = label;
        ui->icon = icon;
        ui->anim = anim;
    }
    world.Step();
    EXPECT_EQ(label->text(), "0");
    EXPECT_EQ(icon->sprite, coins->resourceSprite);
    // Half the clip's length, so the pulse is clearly under way but not yet finished when the tap
    // comes.
    world.StepSeconds(0.2f);
    const float midway = anim->GetTime("CollectedResource");
    EXPECT_GT(midway, 0.1f);

    ui->OnClicked();
    EXPECT_EQ(label->text(), "50");
    EXPECT_TRUE(anim->IsPlaying("CollectedResource"));
    // Merely letting the clip play on would keep the time at midway or later; a smaller time means
    // it was rewound.
    EXPECT_LT(anim->GetTime("CollectedResource"), midway) << "the pulse starts again from the beginning";
    world.StepSeconds(0.2f);
    ui->OnClicked();
    EXPECT_EQ(label->text(), "100");
    // Another 0.2 s passed before this tap, so a pulse that was not restarted would stand near 0.2
    // here.
    EXPECT_LT(anim->GetTime("CollectedResource"), 0.05f);
    // Two taps of 50 each, added to a local value that started at 0.
    EXPECT_FLOAT_EQ(coins->LocalValue(), 100);
    EXPECT_FLOAT_EQ(coins->Value(), 12.6f) << "taps never touch the stored value";
}

} // namespace
