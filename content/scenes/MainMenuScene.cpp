/*
 * Builds the main menu: a drawn tower as backdrop, a row of swipeable pages, a navigation bar with
 * one button per page, and a top bar with the coin balance. The list from MenuPages drives both
 * rows, so a page, its context, its button and its scroller index all share one position. Pages
 * are built first, then the buttons, then the bar that holds them; each page may leave a callback
 * in its context that runs once its button and the bar exist. Taps and swipes are kept in step
 * through the bar's current index.
 */
#include "content/scenes/MainMenuScene.h"

#include "content/GameDataCheck.h"

#include "content/SceneKit.h"
#include "content/daily/DailyScreens.h"
#include "content/fight/FightHud.h"
#include "content/menu/ChapterCelebration.h"
#include "content/menu/MenuPageBuilders.h"
#include "content/menu/MenuTemplates.h"
#include "content/menu/WalletPop.h"
#include "content/scenes/FrameworkScenes.h"
#include "content/ui/AudioWidgets.h"
#include "content/ui/BackKeyScreens.h"
#include "content/ui/UiKit.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/audio/AAnalytics.h"
#include "game/economy/ADataCollector.h"
#include "game/economy/AResource.h"
#include "game/economy/AResourceManager.h"
#include "game/economy/AResourceSimpleUI.h"
#include "game/economy/ExperienceLeveling.h"
#include "game/economy/LevelingSystem.h"
#include "game/economy/UpgradePackLoader.h"
#include "game/economy/UpgradePacksDataHolder.h"
#include "game/menus/AMiniBar.h"
#include "game/menus/AMiniBarButton.h"
#include "game/menus/AMiniBarSlider.h"
#include "game/menus/FighterLevelPanel.h"
#include "game/menus/LevelProgress_Circle.h"

#include <cmath>

using engine::AssetDatabase;
using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace content {

namespace {

namespace pal = ui::palette;

// The tower behind the menu: storeys with lit windows against the evening sky.
void BuildBackdrop() {
    // This camera is fixed: it looks at the tower from z -24 with a slight downward tilt, and
    // nothing here makes it follow an object.
    auto* cameraObject = GameObject::Create("MainCamera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 50;
    camera->backgroundColor = Color(0.32f, 0.36f, 0.78f, 1);
    camera->backgroundBottomColor = Color(0.98f, 0.6f, 0.5f, 1);
    cameraObject->transform()->SetPosition({0, 9, -24});
    cameraObject->transform()->SetRotation(engine::Mathf::Euler(4, 0, 0));

    Transform* city = GameObject::Create("Skyline")->transform();
    AddBox(city, "Ground", {0, -0.5f, 0}, {60, 1, 20}, Color(0.36f, 0.4f, 0.46f));
    for (int storey = 0; storey < 9; ++storey) {
        // Storeys repeat every 2.2 units. Each wall box is 2.0 tall and starts at y, where the
        // slab is centred, so the slabs show as bands between the walls.
        const float y = 0.5f + static_cast<float>(storey) * 2.2f;
        AddBox(city, "Storey", {0, y + 1.0f, 2}, {8, 2.0f, 5}, Color(0.96f, 0.66f, 0.5f));
        AddBox(city, "Slab", {0, y, 2}, {8.4f, 0.2f, 5.2f}, Color(0.62f, 0.38f, 0.32f));
        for (int w = 0; w < 4; ++w) {
            // The wall's front face is at z -0.5. A centre of -0.52 with a depth of 0.05 lets the
            // window stand out to -0.545 instead of vanishing inside the wall.
            auto* window = AddBox(city, "Window", {-2.7f + static_cast<float>(w) * 1.8f, y + 1.05f, -0.52f},
                                  {1.1f, 1.1f, 0.05f}, Color(0.55f, 0.75f, 0.95f));
            // With four windows per storey exactly one glows, and it moves one place to the right
            // on each storey up: w 0 on storey 0, then w 1, 2 and 3, then w 0 again.
            if ((storey * 3 + w) % 4 == 0) window->material()->emission = Color(0.9f, 0.75f, 0.35f, 1);
        }
    }
    AddBox(city, "Roof", {0, 20.5f, 2}, {8.6f, 0.5f, 5.4f}, Color(0.5f, 0.3f, 0.28f));
    // Towers farther from the middle are taller: x -9 gives 20.4 and x -15 gives 24. Their feet
    // lie below the ground's top, so no gap shows underneath.
    for (float x : {-15.0f, -9.0f, 11.0f, 17.0f})
        AddBox(city, "Tower", {x, 7, 12}, {5, 15 + std::abs(x) * 0.6f, 5}, Color(0.4f, 0.44f, 0.72f));
}

// The top bar: a free slot on the left (for the settings gear) and the coin balance on the right.
void BuildTopBar(Transform* bars) {
    auto* top = ui::Rect(bars, "TopBar", {0.5f, 1}, {0, 0}, {1080, 170}, {0.5f, 1});
    // The anchors now span the parent's whole width, so a size delta of 0 means as wide as the
    // parent. The size and position have to be set after the anchors, because they are measured
    // from them.
    top->SetAnchors({0, 1}, {1, 1});
    top->SetSizeDelta({0, 170});
    top->SetAnchoredPosition({0, 0});
    // An empty rect that only marks the space; the gear itself is built near the end of
    // BuildMainMenuScene, at a position of its own.
    ui::Rect(top->transform(), "SettingsSlot", {0, 0.5f}, {40, -5}, {140, 140}, {0, 0.5f});

    auto* wallet = ui::Rect(top->transform(), "CoinBalance", {1, 0.5f}, {-40, -5}, {360, 120}, {1, 0.5f});
    ui::Panel(wallet->transform(), "Pill", {0, 0}, {360, 120}, Color(0.1f, 0.09f, 0.2f, 0.92f), "pill");
    auto* coinUi = wallet->gameObject()->AddComponent<AResourceSimpleUI>();
    coinUi->resource = RequiredAsset<AResource>("Coins");
    const ui::IconAmount coins =
        ui::MakeIconAmount(wallet->transform(), "coin", {-120, 0}, 90, 60, pal::kGold, 240);
    coinUi->icon = coins.icon;
    coinUi->txtValue = coins.value;
    auto* pop = wallet->gameObject()->AddComponent<menu::WalletPop>();
    // The pop watches the same resource that the read-out shows, so the two must be changed
    // together.
    pop->resource = coinUi->resource;
    auto* anim = wallet->gameObject()->AddComponent<engine::Animation>();
    // Automatic play is off so that the balance doesn't pop just because the menu opened.
    anim->playAutomatically = false;
    anim->AddClip(menu::PopClip("ValueChanged", 1.15f, 0.3f));
    pop->anim = anim;
}

// The fighter's level in the ring (top centre, over the top bar) and, at the cap, the prestige
// offer between the settings slot and the ring: its button over the price it costs.
void BuildFighterLevel(Transform* bars) {
    auto* feed = RequiredAsset<ExperienceLeveling>("ExperienceLeveling");
    // Without the experience asset or its leveling data neither the ring nor the prestige offer is
    // built, and the rest of the menu works without them.
    if (!feed || !feed->leveling) return;
    // The panel component lives on its own object outside the canvas and controls the offer
    // through the prestigeOffer pointer, so it isn't switched off along with the offer.
    auto* panel = GameObject::Create("FighterLevel")->AddComponent<FighterLevelPanel>();
    auto* offer = ui::Rect(bars, "PrestigeOffer", {0.5f, 1}, {-242, -96}, {210, 150});
    ui::Panel(offer->transform(), "Back", {0, 0}, {210, 150}, Color(0.1f, 0.09f, 0.2f, 0.92f));
    // The click handler holds a checked reference instead of a raw pointer, so a click after the
    // panel is gone does nothing.
    engine::Ref<FighterLevelPanel> self(panel);
    ui::MakeButton(offer->transform(), "Prestige", "PRESTIGE", {0, 30}, {190, 70}, pal::kGold, [self] {
        if (self) self->OnPrestigeClick();
    });
    auto* row = ui::Rect(offer->transform(), "Price", {0.5f, 0.5f}, {0, -40}, {200, 50});
    // The row centres the price entries and keeps their own sizes, since neither expanding nor
    // height control is on.
    auto* group = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    group->childAlignment = engine::TextAnchor::MiddleCenter;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childControlHeight = false;
    group->spacing = 10;
    auto* loader = row->gameObject()->AddComponent<Vantor::MultiResourceUpdateSystem::UpgradePackLoader>();
    // The loader's parent is the row, so entries placed under it are arranged by the layout group
    // above.
    loader->parent = row->transform();
    panel->feed = feed;
    panel->price = loader;
    panel->prices =
        RequiredAsset<Vantor::MultiResourceUpdateSystem::UpgradePacksDataHolder>("PrestigePrices");
    panel->prestigeOffer = offer->gameObject();
    // The ring is created with the current level number and progress, so it needs no first update
    // to show the right state.
    panel->ring = BuildLevelProgressRing(feed->leveling->LevelNumber(), feed->LevelProgress());
}

// One button of the navigation bar, of the kind the page asks for.
AMiniBarButton* BuildNavButton(Transform* bar, const MenuPage& page) {
    // The root is what the bar's layout group positions and sizes. The visible face, its
    // animations and the tap area sit on a child.
    auto* root = ui::Rect(bar, "NavButton_" + page.name, {0.5f, 0.5f}, {0, 0}, {400, 170});
    auto* size = root->gameObject()->AddComponent<engine::LayoutElement>();
    size->SetPreferredHeight(170);
    // The page decides which button class is added, so a page can bring its own unlock rules; the
    // remaining fields are filled in the same way for every kind.
    AMiniBarButton* button = page.addButton(root->gameObject());
    button->layoutElement = size;
    button->buttonSizeMultiplier = 1.3f;
    button->level = RequiredAsset<AResource>("Level");

    // The face is inset by 6 on each side, which leaves a gap between neighbouring buttons. Being
    // a child, it can scale and rotate without disturbing the slot the layout gave to the root.
    auto* faceRect = ui::Fill(root->transform(), "Face");
    faceRect->StretchToParent(6, 6, 6, 6);
    auto* face = faceRect->gameObject()->AddComponent<engine::Image>();
    face->sprite = menu::Look("nav_inactive");
    face->type = engine::Image::Type::Sliced;
    button->backGround = face;
    button->buttonActive = menu::Look("nav_active");
    button->buttonInactive = menu::Look("nav_inactive");
    button->buttonLocked = menu::Look("nav_locked");
    button->icon = ui::Picture(faceRect->transform(), "Icon", page.icon, {0, 22}, {84, 84}, pal::kWhite);
    button->unlockedIcon = engine::SpriteLibrary::Find(page.icon);
    button->lockedIcon = engine::SpriteLibrary::Find("lock");
    // The caption and the locked hint sit at the same spot, so only one of them should be visible
    // at a time. The hint starts with no text.
    button->unlockedContent =
        ui::Label(faceRect->transform(), "Caption", page.name, 34, pal::kWhite, {0, -46}, {300, 44})
            ->gameObject();
    // The hint ("Unlock at Chapter 2") takes two lines, smaller if need be, to stay on the button.
    auto* hint = ui::Label(faceRect->transform(), "LockedHint", "", 26, pal::kWhite, {0, -46}, {168, 64});
    hint->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    hint->resizeTextForBestFit = true;
    hint->resizeTextMinSize = 12;
    hint->resizeTextMaxSize = 26;
    button->txtLockedHint = hint;

    auto* anim = faceRect->gameObject()->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(menu::PopClip("ButtonSelected", 1.1f, 0.3f));
    anim->AddClip(menu::PopClip("ButtonDeselected", 0.95f, 0.25f));
    // The shake swings to 10, -8, 5 and -2 degrees, less each time. The last key falls at 0.45,
    // the clip's length, and returns to 0, so the face ends upright. The empty path aims the curve
    // at the object holding the Animation, which is the face.
    auto wiggle = std::make_shared<engine::AnimationClip>("ButtonLockBounce", engine::WrapMode::Once, 0.45f);
    wiggle->SetCurve("", "localEulerAngles.z",
                     engine::AnimationCurve({engine::Keyframe(0, 0), engine::Keyframe(0.08f, 10),
                                             engine::Keyframe(0.18f, -8), engine::Keyframe(0.28f, 5),
                                             engine::Keyframe(0.36f, -2), engine::Keyframe(0.45f, 0, 0, 0)}));
    anim->AddClip(wiggle);
    button->buttonAnim = anim;

    // The tap area is the face and not the whole root, so the gaps between buttons don't react.
    auto* tap = faceRect->gameObject()->AddComponent<engine::Button>();
    tap->targetGraphic = face;
    engine::Ref<AMiniBarButton> self(button);
    tap->onClick.Add([self] {
        if (self) self->OnClicked();
    });
    return button;
}

} // namespace

// The order here is the order on screen, both for the pages from left to right and for the
// buttons: Talents is 0, Home is 1, then the vault and the challenges. The last value of an entry
// marks the page the menu opens on.
std::vector<MenuPage> MenuPages() {
    return {
        {"Talents", "talent",
         [](GameObject* go) -> AMiniBarButton* {
             auto* button = go->AddComponent<TalentTreeMiniBarButton>();
             // This button type needs an extra asset that the common setup in BuildNavButton
             // doesn't know about, so it is set where the type is known.
             button->loseCounter = RequiredAsset<LoseCounter>("LoseCounter");
             return button;
         },
         menu::BuildTalentPage, false},
        {"Home", "play", [](GameObject* go) -> AMiniBarButton* { return go->AddComponent<AMiniBarButton>(); },
         menu::BuildHomePage, true},
        VaultMenuPage(),
        ChallengesMenuPage(),
    };
}

void BuildMainMenuScene() {
    // The look is registered before any page or button is built, because BuildNavButton fetches
    // its sprites from it by name.
    menu::RegisterMenuLook();
    AddResourceManager();
    AddEventsManager();
    auto* resources = GameObject::Create("AResourceManager")->AddComponent<AResourceManager>();
    resources->coinAResource = RequiredAsset<CoinAResource>("Coins");
    resources->levelAResource = RequiredAsset<LevelAResource>("Level");
    resources->levelUpPointsAResource = RequiredAsset<LevelUpPointsAResource>("LevelUpPoints");
    resources->meatAResource = RequiredAsset<MeatAResource>("Meat");
    resources->xpAResource = RequiredAsset<XpAResource>("Experience");
    GameObject::Create("AAnalytics")->AddComponent<AAnalytics>();
    BuildBackdrop();

    const std::vector<MenuPage> pages = MenuPages();
    // Falls back to the first page when none is marked as home; if several are marked, the last
    // one wins.
    int home = 0;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].home) home = static_cast<int>(i);

    // Pages below, both bars above them, and a layer above everything for blockers.
    Transform* pageRoot = BuildScreenCanvas("MenuPages", 0)->transform();
    Transform* bars = BuildScreenCanvas("MenuBars", 10)->transform();
    Transform* overlay = BuildScreenCanvas("MenuOverlay", 20)->transform();

    auto* viewport = ui::Fill(pageRoot, "PageScroller");
    // Clips the row to the viewport, so the neighbouring pages don't show beyond its edges.
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // Clear, but it catches swipes that start on empty parts of a page.
    viewport->gameObject()->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0);
    auto* scroller = viewport->gameObject()->AddComponent<engine::PageScroller>();
    auto* row = ui::Fill(viewport->transform(), "PageRow");
    scroller->content = row;
    // The scroller opens on the same index whose button becomes startButton below. If the two
    // differed, the highlighted button would not match the visible page.
    scroller->startingPage = home;

    auto* slider = GameObject::Create("AMiniBarSlider")->AddComponent<AMiniBarSlider>();
    slider->horizontalScrollSnap = scroller;

    // Start order matters: the pages' panels set the menu up (the level number among others), then
    // the buttons show their locks, then the bar selects the home button.
    std::vector<MenuPageContext> contexts(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        // Each builder gets its page root and the shared overlay, and may set onButton in its
        // context. That callback can't run yet, as neither the buttons nor the bar exist, so the
        // contexts are kept until the loop further down.
        contexts[i].page = ui::Fill(row->transform(), "Page_" + pages[i].name)->transform();
        contexts[i].overlay = overlay;
        pages[i].build(contexts[i]);
    }
    BuildTopBar(bars);
    AddMenuBackKey(overlay); // Escape or back asks before quitting (in a layer of its own when asked)
    BuildDailyOverlay(bars, overlay);

    auto* barRect = ui::Rect(bars, "NavBar", {0.5f, 0}, {0, 30}, {800, 190}, {0.5f, 0});
    auto* back = ui::Fill(barRect->transform(), "Back");
    // Negative insets push the backdrop past the bar, 14 and 10 units on opposite pairs of sides,
    // so a rim shows around the buttons.
    back->StretchToParent(-14, -10, -14, -10);
    // The backdrop is a child of the object with the layout group. Without this flag it would be
    // given a slot in the row like a button.
    back->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    auto* backImage = back->gameObject()->AddComponent<engine::Image>();
    backImage->sprite = engine::SpriteLibrary::Find("pill");
    backImage->type = engine::Image::Type::Sliced;
    backImage->color = Color(0.08f, 0.07f, 0.18f, 0.92f);
    // The backdrop is only decoration and must not catch the taps.
    backImage->raycastTarget = false;
    // The fitter below takes the bar's width from this element's preferred width. AMiniBar gets
    // the same element, so it can resize the bar through it.
    auto* barWidth = barRect->gameObject()->AddComponent<engine::LayoutElement>();
    barWidth->SetPreferredWidth(800);
    auto* fitter = barRect->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* group = barRect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    group->childAlignment = engine::TextAnchor::MiddleCenter;
    // Expanding is off so that the buttons keep the widths their own layout elements ask for
    // instead of sharing the spare space equally.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childControlHeight = false;
    std::vector<AMiniBarButton*> buttons;
    for (const MenuPage& page : pages)
        buttons.push_back(BuildNavButton(barRect->transform(), page));
    auto* bar = barRect->gameObject()->AddComponent<AMiniBar>();
    bar->layoutElement = barWidth;
    for (size_t i = 0; i < pages.size(); ++i) {
        // Buttons are added in page order, because the swipe handler below uses the page index to
        // look up the button.
        bar->miniBarButtons.emplace_back(buttons[i]);
        if (static_cast<int>(i) == home) bar->startButton = buttons[i];
        // The callback is optional; it runs after this button has joined the bar, though later
        // buttons may still be absent from it.
        if (contexts[i].onButton) contexts[i].onButton(buttons[i], bar);
    }

    // A swipe between pages counts as a tap on the new page's button; a locked page swipes back.
    engine::Ref<AMiniBar> barRef(bar);
    // The handler keeps checked references, since the scroller may report a change when the bar is
    // already gone.
    engine::Ref<engine::PageScroller> scrollerRef(scroller);
    scroller->OnPageChanged.Add([barRef, scrollerRef](int pageIndex) {
        AMiniBar* b = barRef.get();
        // A change to the page whose button is already current needs no action. This also ends the
        // round trip after a tap or a swipe back, which would otherwise trigger the handler's work
        // again.
        if (!b || pageIndex == b->CurrentButtonIndex()) return;
        AMiniBarButton* button = b->GetMiniBarButtonByIndex(pageIndex);
        if (button && button->IsUnlocked()) {
            // Going through the button's own click keeps swipes and taps on one path, so the
            // selection is updated in one place.
            button->OnClicked();
        } else if (auto* s = scrollerRef.get()) {
            // The bar's index still names the old page, as no button was clicked. From page 1, a
            // swipe to a locked page 3 therefore scrolls back to 1. An index without a button ends
            // up here too.
            s->ChangePage(b->CurrentButtonIndex());
        }
    });

    // Sound, the settings gear in the top bar's free slot, the glow over the tower and the ring
    // with the fighter's level.
    AddSceneAudio("menu_music");
    BuildSettingsGear({110, -85});
    // The glow spans y 0.3 to 21.1, the whole tower including the roof, and at z -0.6 it lies in
    // front of the windows, which reach -0.545.
    AddBuildingGlow({0, 10.7f, -0.6f}, {8.6f, 20.8f, 0.02f});
    BuildChapterCelebration();
    // Built after BuildTopBar, since the ring sits over that bar.
    BuildFighterLevel(bars);
}

} // namespace content
