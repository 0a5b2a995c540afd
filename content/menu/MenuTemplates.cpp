/*
 * Supplies the menu's reusable pieces: prefabs for the chapter card, reward step, talent entry,
 * talent value and prices, plus the tinted sprites and animation clips they use. Each prefab's
 * function builds an object tree, stores the parts that change in the fields of the widget
 * component, and returns that component. Sprites go through Look, which runs RegisterMenuLook
 * before searching, so a builder can ask for a tinted sprite without any setup call. Price prefabs
 * are instead found by name, and RegisterPriceTemplates has to run before such a search can
 * succeed.
 */
#include "content/menu/MenuTemplates.h"

#include "content/GameDataCheck.h"

#include "content/ui/PillFill.h"
#include "content/ui/UiEffects.h"
#include "content/ui/UiKit.h"
#include "engine/animation/AnimatedProperties.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/NamedRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/economy/ResourceCostPack.h"
#include "game/menus/ChapterDataUILoader.h"
#include "game/menus/ChapterProgressStepUI.h"
#include "game/meta/TalentTreeUpgradeCurrentValue.h"
#include "game/meta/TalentTreeUpgradeUI.h"

#include <algorithm>
#include <cmath>

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Keyframe;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace content::menu {

namespace pal = content::ui::palette;

namespace {

// A copy of a built-in sprite with its pixels multiplied by a colour, registered under a new name.
void Tint(const char* base, const std::string& name, Color color) {
    // When the base sprite or its pixels are not available, nothing is registered under the new
    // name, and a later search for it finds nothing.
    const engine::Sprite* source = engine::SpriteLibrary::Find(base);
    if (!source) return;
    const std::vector<std::uint8_t> pixels = engine::SpriteLibrary::Pixels(*source);
    if (pixels.empty()) return;
    auto texture = std::make_shared<engine::Texture>(source->width, source->height);
    texture->name = name;
    const float mul[4] = {color.r, color.g, color.b, color.a};
    // The index modulo 4 picks the factor for red, green, blue or alpha. Factors are clamped to
    // 0..1, so a byte cannot overflow. A white pixel tinted with (1, 0.78, 0.2, 1) becomes 255,
    // 199, 51, 255.
    for (size_t i = 0; i < pixels.size(); ++i)
        texture->rgba[i] = static_cast<std::uint8_t>(
            std::lround(static_cast<float>(pixels[i]) * std::clamp(mul[i % 4], 0.0f, 1.0f)));
    // Starting from a copy keeps the base sprite's size and other settings. The origin is then
    // reset to 0, 0, because the new texture holds this sprite's pixels alone.
    auto sprite = std::make_unique<engine::Sprite>(*source);
    sprite->name = name;
    sprite->texture = std::move(texture);
    sprite->x = 0;
    sprite->y = 0;
    engine::SpriteLibrary::Register(std::move(sprite));
}

Image* Sliced(Transform* parent, const char* name, Vector2 at, Vector2 size, const engine::Sprite* sprite) {
    auto* image = content::ui::Panel(parent, name, at, size, pal::kWhite);
    // Replaces the sprite that Panel chose. The image colour stays white so the colours already
    // multiplied into the tinted sprite show unchanged, and a change of state needs only another
    // sprite.
    image->sprite = sprite;
    return image;
}

engine::Animation* AddAnimation(GameObject* go) {
    auto* anim = go->AddComponent<engine::Animation>();
    // The clips are for particular state changes, so none may start just because the object
    // appears.
    anim->playAutomatically = false;
    return anim;
}

// A card move: scale and opacity from one pose to another, eased.
std::shared_ptr<engine::AnimationClip> CardClip(const char* name, float scale0, float scale1, float alpha0,
                                                float alpha1) {
    // Used for the clip and for the end of every curve, so the last key falls exactly on the
    // clip's end.
    constexpr float kLength = 0.4f;
    auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, kLength);
    const AnimationCurve scale = AnimationCurve::EaseInOut(0, scale0, kLength, scale1);
    // The empty path means the animated object itself. Both axes share one curve, which keeps the
    // card's proportions.
    clip->SetCurve("", "localScale.x", scale);
    clip->SetCurve("", "localScale.y", scale);
    // This property name must match the one registered in RegisterMenuLook, and the CanvasGroup
    // must be on the same object as the Animation.
    clip->SetCurve("", "CanvasGroup.alpha", AnimationCurve::EaseInOut(0, alpha0, kLength, alpha1));
    return clip;
}

// The card carries its own Canvas and CanvasGroup on the root object: the first lets it be sorted
// against other cards, the second lets one alpha value fade everything on it.
const engine::Prefab<ChapterDataUILoader> kChapterCard("ChapterCard", [] {
    auto* go = GameObject::Create("ChapterCard");
    RectTransform::Of(go)->SetSizeDelta({620, 640});
    auto* card = go->AddComponent<ChapterDataUILoader>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    // Without the override the canvas would follow its parent's sorting, and a sortingOrder set on
    // the card would have no effect.
    canvas->overrideSorting = true;
    card->canvas = canvas;
    card->canvasGroup = go->AddComponent<engine::CanvasGroup>();
    Transform* t = go->transform();
    content::ui::Panel(t, "Drop", {0, -16}, {620, 640}, Color(0.03f, 0.02f, 0.08f, 0.5f));
    content::ui::Panel(t, "Face", {0, 0}, {620, 640}, pal::kPanel);
    content::ui::Panel(t, "Glow", {0, 100}, {520, 340}, Color(0.3f, 0.28f, 0.6f, 0.6f));
    card->chapterIcon = content::ui::Picture(t, "Icon", "trophy", {0, 100}, {250, 250}, pal::kGold);
    card->txtHeader = content::ui::Label(t, "Header", "", 72, pal::kWhite, {0, -120}, {580, 90});
    auto* progress = content::ui::Rect(t, "ProgressGroup", {0.5f, 0.5f}, {0, -222}, {520, 90});
    // A second group inside the card's own, so the bar and its text can fade while the icon and
    // header stay. The two alphas multiply.
    card->progressCanvas = progress->gameObject()->AddComponent<engine::CanvasGroup>();
    content::ui::Panel(progress->transform(), "BarBack", {0, 0}, {520, 70}, Color(0.06f, 0.05f, 0.14f, 1),
                       "pill");
    auto* fill = content::ui::Panel(progress->transform(), "BarFill", {0, 0}, {520, 70}, pal::kGreen, "pill");
    // A filled image shows only part of itself according to its fill amount. The fill has the same
    // 520 units of width as the back, so an amount of 0.5 covers 260 of them.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    content::ui::RoundFill(fill);
    card->progressBar = fill;
    card->txtChapterProgress =
        content::ui::Label(progress->transform(), "ChapterProgress", "", 44, pal::kWhite, {0, 2}, {520, 70});
    auto* anim = AddAnimation(go);
    // The four clips move between three poses: in front (scale 1, alpha 1), at the side (0.7, 0.4)
    // and hidden (0.7, 0). Each clip starts at the exact pose another one ends in, so changing a
    // number in one clip means changing its partners, or the card will jump.
    anim->AddClip(CardClip("ActiveateChapter", 0.7f, 1.0f, 0.4f, 1.0f));
    anim->AddClip(CardClip("DeactivateChapter", 1.0f, 0.7f, 1.0f, 0.4f));
    anim->AddClip(CardClip("HideChapter", 0.7f, 0.7f, 0.4f, 0.0f));
    anim->AddClip(CardClip("ShowChapter", 0.7f, 0.7f, 0.0f, 0.4f));
    card->anim = anim;
    // A little overshoot as the card settles.
    card->movingCurve = AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(0.7f, 1.04f), Keyframe(1, 1, 0, 0)});
    return card;
});

const engine::Prefab<ChapterProgressStepUI> kRewardStep("RewardStep", [] {
    auto* go = GameObject::Create("RewardStep");
    RectTransform::Of(go)->SetSizeDelta({150, 190});
    // Repeats the size set above for layout groups, which read preferred sizes. Keep both in step;
    // the reward row on the home page is also 190 high.
    auto* size = go->AddComponent<engine::LayoutElement>();
    size->SetPreferredWidth(150);
    size->SetPreferredHeight(190);
    auto* step = go->AddComponent<ChapterProgressStepUI>();
    Transform* t = go->transform();
    auto* bg = content::ui::Picture(t, "StepFace", "circle", {0, 10}, {150, 150}, pal::kWhite);
    // The disc takes the taps for the whole step, and the Button is added to the same object
    // further down.
    bg->raycastTarget = true;
    step->background = bg;
    // The disc starts as a plain white circle. These three sprites are what the step can put in
    // its place, one for each state.
    step->completedBackground = Look("step_done");
    step->currentBackground = Look("step_current");
    step->lockedBackground = Look("step_locked");
    step->rewardIcon = content::ui::Picture(t, "RewardIcon", "coin", {0, 18}, {86, 86}, pal::kWhite);
    auto* badge = content::ui::Picture(t, "Badge", "circle", {52, -44}, {56, 56}, pal::kInk);
    step->txtStepIndex =
        content::ui::Label(badge->transform(), "StepIndex", "", 34, pal::kWhite, {0, 1}, {56, 56});
    // Pill, caption and pulse hang under one object, which is stored as tapToClaimContent, so a
    // single switch shows or hides the whole hint.
    auto* hint = content::ui::Rect(t, "TapToClaim", {0.5f, 0.5f}, {0, 96}, {150, 50});
    content::ui::Panel(hint->transform(), "Back", {0, 0}, {140, 50}, pal::kRed, "pill");
    content::ui::Label(hint->transform(), "Caption", "TAP!", 32, pal::kWhite, {0, 1}, {140, 50});
    auto* bounce = hint->gameObject()->AddComponent<content::ui::Breathe>();
    bounce->amplitude = 0.12f;
    bounce->frequency = 1.6f;
    step->tapToClaimContent = hint->gameObject();
    auto* button = bg->gameObject()->AddComponent<engine::Button>();
    // The handler keeps a checked reference to this one step, so each copy of the prefab answers
    // for itself and a click on a destroyed step is ignored.
    engine::Ref<ChapterProgressStepUI> self(step);
    button->onClick.Add([self] {
        if (self) self->OnClick();
    });
    return step;
});

const engine::Prefab<TalentTreeUpgradeUI> kTalentEntry("TalentEntry", [] {
    auto* go = GameObject::Create("TalentEntry");
    // The height constant also sets the preferred height and the background, but the parts inside
    // use fixed offsets from the centre. The progress bar reaches down to -140 - 17 = -157, so a
    // height under 314 would leave it sticking out.
    RectTransform::Of(go)->SetSizeDelta({860, kTalentEntryHeight});
    auto* size = go->AddComponent<engine::LayoutElement>();
    size->SetPreferredWidth(860);
    size->SetPreferredHeight(kTalentEntryHeight);
    auto* entry = go->AddComponent<TalentTreeUpgradeUI>();
    entry->upgradeResource = RequiredAsset<AResource>("Coins");
    Transform* t = go->transform();
    // The entry starts with the locked look, the same sprite as inactiveBackground, so it is
    // presentable before any state is applied.
    entry->backgroundImage = Sliced(t, "Background", {0, 0}, {860, kTalentEntryHeight}, Look("tt_locked"));
    entry->activeBackground = Look("tt_active");
    entry->inactiveBackground = Look("tt_locked");
    entry->completedBackground = Look("tt_done");
    content::ui::Picture(t, "IconDisc", "circle", {-320, 40}, {190, 190}, Color(0.07f, 0.06f, 0.16f, 0.85f));
    entry->upgradeIcon = content::ui::Picture(t, "UpgradeIcon", "fist", {-320, 40}, {120, 120}, pal::kWhite);
    entry->txtUpgradeName = content::ui::Label(t, "UpgradeName", "", 58, pal::kWhite, {40, 110}, {480, 80});
    // The gain pill has its own set of three sprites, parallel to the card's backgrounds. Both
    // sets should be changed together when a state's look changes.
    entry->currentValueBackground = Sliced(t, "GainBack", {-40, 10}, {240, 84}, Look("gain_locked"));
    entry->activeCurrentValueBackground = Look("gain_active");
    entry->inactiveCurrentValueBackground = Look("gain_locked");
    entry->completedCurrentValueBackground = Look("gain_done");
    auto* gain = content::ui::Label(t, "Gain", "", 46, pal::kWhite, {-40, 12}, {240, 84});
    entry->txtCurrentValue = gain;
    // The plus sign is a separate, fixed label, so it stays in place when the text of
    // txtCurrentValue is replaced.
    content::ui::Label(t, "GainCaption", "+", 46, pal::kWhite, {-145, 12}, {40, 84});
    content::ui::Panel(t, "ProgressBack", {0, -140}, {780, 34}, Color(0.05f, 0.04f, 0.12f, 0.8f), "pill");
    auto* fill = content::ui::Panel(t, "Progress", {0, -140}, {780, 34}, pal::kGold, "pill");
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    content::ui::RoundFill(fill);
    entry->progressValue = fill;

    // Groups the shadow and the face. The widget gets this holder as upgradeButton and the face as
    // upgradeButtonImage, so it can hide the whole button or change only the face's sprite.
    auto* buy = content::ui::Rect(t, "BuyButton", {0.5f, 0.5f}, {250, 10}, {300, 130});
    content::ui::Panel(buy->transform(), "Drop", {0, -10}, {300, 130}, Color(0.04f, 0.03f, 0.1f, 0.45f),
                       "pill");
    auto* face = Sliced(buy->transform(), "Face", {0, 0}, {300, 130}, Look("buy_on"));
    face->raycastTarget = true;
    entry->upgradeButtonImage = face;
    entry->activeButton = Look("buy_on");
    entry->inactiveButton = Look("buy_off");
    // The icon and the cost are children of the face, not of the holder, so they follow the face
    // if it moves or scales.
    entry->resourceIcon =
        content::ui::Picture(face->transform(), "CoinIcon", "coin", {-90, 0}, {70, 70}, pal::kWhite);
    entry->txtUpgradeCost =
        content::ui::Label(face->transform(), "Cost", "", 50, pal::kWhite, {30, 2}, {180, 80});
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    engine::Ref<TalentTreeUpgradeUI> self(entry);
    button->onClick.Add([self] {
        if (self) self->OnClicked();
    });
    entry->upgradeButton = buy->gameObject();

    auto* anim = AddAnimation(go);
    // The pulses grow with the weight of the event: 4, 8 and 12 percent over normal size, each
    // slightly longer than the one before.
    anim->AddClip(PopClip("UpgradeAppear", 1.04f, 0.3f));
    anim->AddClip(PopClip("UpgradeUnlocked", 1.08f, 0.35f));
    anim->AddClip(PopClip("UpgradeComplete", 1.12f, 0.4f));
    entry->anim = anim;
    return entry;
});

const engine::Prefab<TalentTreeUpgradeCurrentValue> kTalentValue("TalentValue", [] {
    auto* go = GameObject::Create("TalentValue");
    RectTransform::Of(go)->SetSizeDelta({300, 110});
    auto* size = go->AddComponent<engine::LayoutElement>();
    size->SetPreferredWidth(300);
    size->SetPreferredHeight(110);
    auto* widget = go->AddComponent<TalentTreeUpgradeCurrentValue>();
    Transform* t = go->transform();
    content::ui::Panel(t, "Pill", {0, 0}, {300, 110}, Color(0.1f, 0.09f, 0.2f, 0.85f), "pill");
    // The icon spans -133 to -57 and the value box -55 to 135, so they do not overlap. A wider
    // icon needs the value moved as well.
    widget->icon = content::ui::Picture(t, "Icon", "fist", {-95, 0}, {76, 76}, pal::kWhite);
    widget->txtValue = content::ui::Label(t, "Value", "", 50, pal::kGold, {40, 2}, {190, 90});
    return widget;
});

} // namespace

// Builds a one-shot pulse that starts and ends at scale 1, so playing it leaves the object at
// normal size. With a peak of 1.12 and a length of 0.4 it is largest at 0.14 s and back to 1 at
// 0.4 s. The length must be above 0 to keep the three keys apart.
std::shared_ptr<engine::AnimationClip> PopClip(const char* name, float peak, float length) {
    auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, length);
    const AnimationCurve curve({Keyframe(0, 1), Keyframe(length * 0.35f, peak), Keyframe(length, 1, 0, 0)});
    clip->SetCurve("", "localScale.x", curve);
    clip->SetCurve("", "localScale.y", curve);
    return clip;
}

void RegisterMenuLook() {
    // The first sprite made below stands for the whole set, which makes repeated calls cheap. If
    // it could not be made, the next call tries everything again.
    if (engine::SpriteLibrary::Find("nav_active")) return;
    // Lets clips drive a CanvasGroup's alpha by name. The chapter card's builder makes no call to
    // Look, so this function must have run some other way before the card's clips fade anything.
    engine::AnimatedProperties::Register<engine::CanvasGroup>(
        "CanvasGroup.alpha", [](const engine::CanvasGroup& g) { return g.alpha(); },
        [](engine::CanvasGroup& g, float v) { g.SetAlpha(v); });
    // These names are the keys passed to Look, and a key that differs by one letter finds no
    // sprite. One grey shape serves several states this way, with only the colour changing.
    Tint("pill", "nav_active", Color(1.0f, 0.78f, 0.2f, 1));
    Tint("pill", "nav_inactive", Color(0.26f, 0.25f, 0.5f, 1));
    Tint("pill", "nav_locked", Color(0.16f, 0.15f, 0.28f, 1));
    Tint("rounded_rect", "tt_active", Color(0.3f, 0.28f, 0.62f, 1));
    Tint("rounded_rect", "tt_locked", Color(0.14f, 0.13f, 0.27f, 0.96f));
    Tint("rounded_rect", "tt_done", Color(0.16f, 0.45f, 0.32f, 1));
    Tint("pill", "gain_active", Color(1.0f, 0.6f, 0.15f, 1));
    Tint("pill", "gain_locked", Color(0.3f, 0.3f, 0.42f, 1));
    Tint("pill", "gain_done", Color(0.22f, 0.7f, 0.42f, 1));
    Tint("pill", "buy_on", Color(0.22f, 0.76f, 0.4f, 1));
    Tint("pill", "buy_off", Color(0.42f, 0.42f, 0.5f, 1));
    Tint("circle", "step_done", Color(0.22f, 0.76f, 0.4f, 1));
    Tint("circle", "step_current", Color(1.0f, 0.78f, 0.2f, 1));
    Tint("circle", "step_locked", Color(0.3f, 0.3f, 0.42f, 1));
}

namespace {

// One part of a price: the resource's icon and the amount beside it, as wide as the amount needs.
Vantor::MultiResourceUpdateSystem::ResourceUpgradePack* BuildPrice(const char* name, const char* resource) {
    // Creates the derived ResourceCostPack but returns it as ResourceUpgradePack, the type both
    // price prefabs and their registry share.
    auto* go = GameObject::Create(name);
    RectTransform::Of(go)->SetSizeDelta({110, 44});
    auto* row = go->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 6;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // Expansion is off so the icon and the amount stay side by side in the centre. Heights are
    // left alone, so the icon keeps its 36 and the label its 40.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childControlHeight = false;
    auto* pack = go->AddComponent<Vantor::MultiResourceUpdateSystem::ResourceCostPack>();
    pack->resource = RequiredAsset<AResource>(resource);
    pack->icon = content::ui::Picture(go->transform(), "Icon", "white", {0, 0}, {36, 36}, pal::kWhite);
    // Fixes the icon's width in the row, whatever size the sprite shown in it has. An amount 50
    // wide then gives 36 + 6 + 50 = 92 of the 110 units.
    pack->icon->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredWidth(36);
    pack->txtValue = content::ui::Label(go->transform(), "Value", "", 28, pal::kWhite, {0, 0}, {60, 40});
    pack->txtValue->alignment = engine::TextAnchor::MiddleLeft;
    // A long amount runs past its box instead of wrapping to a second line.
    pack->txtValue->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return pack;
}

const engine::Prefab<Vantor::MultiResourceUpdateSystem::ResourceUpgradePack> kCoinPrice("CoinPrice", [] {
    return BuildPrice("CoinPrice", "Coins");
});
const engine::Prefab<Vantor::MultiResourceUpdateSystem::ResourceUpgradePack> kMeatPrice("MeatPrice", [] {
    return BuildPrice("MeatPrice", "Meat");
});

} // namespace

void RegisterPriceTemplates() {
    using Price = engine::Prefab<Vantor::MultiResourceUpdateSystem::ResourceUpgradePack>;
    // Each prefab is registered under its own name, "CoinPrice" or "MeatPrice". The cast is there
    // because the registry takes a non-const pointer; the objects are const, so nothing may write
    // through it. They last for the whole program, which keeps the stored pointers valid.
    for (const Price* price : {&kCoinPrice, &kMeatPrice})
        engine::NamedRegistry<Price>::Register(price->name(), const_cast<Price*>(price));
}

const engine::Sprite* Look(const std::string& name) {
    // Registering first means the order in which prefabs are built does not matter. After the
    // first successful call this costs one extra search.
    RegisterMenuLook();
    return engine::SpriteLibrary::Find(name);
}

// This and the accessors below return references to objects private to this file, so callers may
// keep the address, as the home page does for its cards and steps.
const engine::Prefab<ChapterDataUILoader>& ChapterCardPrefab() {
    return kChapterCard;
}
const engine::Prefab<ChapterProgressStepUI>& RewardStepPrefab() {
    return kRewardStep;
}
const engine::Prefab<TalentTreeUpgradeUI>& TalentEntryPrefab() {
    return kTalentEntry;
}
const engine::Prefab<TalentTreeUpgradeCurrentValue>& TalentValuePrefab() {
    return kTalentValue;
}

} // namespace content::menu
