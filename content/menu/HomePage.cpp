/*
 * Assembles the home page under the given page transform and wires it to one MainMenuPanel. The
 * builder looks up the assets the panel works from, gives it the card prefab and the holder for
 * the cards, and attaches the reward row. Control comes back through the buttons: the arrows and
 * Play call methods on the panel through a checked reference. The cards and reward steps
 * themselves are not created here; the panel and the row get only their templates and holders.
 */
#include "content/menu/MenuPageBuilders.h"

#include "content/GameDataCheck.h"
#include "content/menu/MenuTemplates.h"
#include "content/scenes/MainMenuScene.h"
#include "content/ui/AudioWidgets.h"
#include "content/ui/UiEffects.h"
#include "content/ui/UiKit.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/AResource.h"
#include "game/framework/GameStats.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/menus/ChapterRewardSteps.h"
#include "game/menus/MainMenuPanel.h"

#include <algorithm>

using engine::AssetDatabase;
using engine::Color;
using engine::Transform;

namespace content::menu {

namespace pal = content::ui::palette;

namespace {

// A round arrow button for browsing the chapters.
engine::GameObject* ArrowButton(Transform* parent, const char* name, const char* sprite, float x, float y,
                                std::function<void()> onClick) {
    // The holder groups the shadow and the face, and it is what the caller gets back, so hiding or
    // moving the returned object takes both along. The Button itself is on the face.
    auto* holder = content::ui::Rect(parent, name, {0.5f, 0.5f}, {x, y}, {140, 140});
    content::ui::Picture(holder->transform(), "Drop", "circle", {0, -8}, {140, 140},
                         Color(0.04f, 0.03f, 0.1f, 0.45f));
    auto* face = content::ui::Picture(holder->transform(), "Face", "circle", {0, 0}, {140, 140}, pal::kSky);
    // The face must accept raycasts, as it is the picture that carries the Button.
    face->raycastTarget = true;
    content::ui::Picture(face->transform(), "Arrow", sprite, {0, 0}, {80, 80}, pal::kWhite);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->onClick.Add(std::move(onClick));
    return holder->gameObject();
}

} // namespace

void BuildHomePage(MenuPageContext& context) {
    Transform* page = context.page;
    // The same asset is given to the panel twice below, as resource and as levelResource.
    auto* level = RequiredAsset<AResource>("Level");

    auto* title = content::ui::Rect(page, "Title", {0.5f, 1}, {0, -300}, {1000, 240});
    content::ui::Label(title->transform(), "Top", "HIGHRISE", 110, pal::kWhite, {0, 50}, {1000, 120});
    content::ui::Label(title->transform(), "Bottom", "BRAWL", 130, pal::kGold, {0, -60}, {1000, 140});
    auto* titlePop = title->gameObject()->AddComponent<content::ui::PopIn>();
    titlePop->fromScale = 0.5f;

    auto* menu = page->gameObject()->AddComponent<MainMenuPanel>();
    // The list is put in chapterIndex order instead of relying on the order the database returns.
    // Chapters with equal indices keep their found order, and the comparison needs every entry to
    // be non-null.
    std::vector<ChapterData*> chapters = AssetDatabase::FindAll<ChapterData>();
    std::stable_sort(chapters.begin(), chapters.end(), [](const ChapterData* a, const ChapterData* b) {
        return a->chapterIndex < b->chapterIndex;
    });
    menu->chaptersData = chapters;
    menu->resource = level;
    menu->levelResource = level;
    menu->currentChapterData = RequiredAsset<CurrentChapterData>("CurrentChapterData");
    menu->gameStats = RequiredAsset<GameStats>("GameStats");
    // Storing the address is fine because the accessor returns a reference to a prefab that lives
    // as long as the program.
    menu->currentChapterContent = &ChapterCardPrefab();
    menu->chapterContentHolder =
        content::ui::Rect(page, "Carousel", {0.5f, 0.5f}, {0, 150}, {620, 640})->transform();

    // The browse arrows sit above the cards (which draw in their own layers).
    auto* arrows = content::ui::Fill(page, "Arrows");
    auto* arrowCanvas = arrows->gameObject()->AddComponent<engine::Canvas>();
    // The cards override sorting on canvases of their own, so the arrows need the same to stay on
    // top. A card must keep a sortingOrder below 5.
    arrowCanvas->overrideSorting = true;
    arrowCanvas->sortingOrder = 5;
    // The click handlers copy this reference and test it before use, so a click after the panel is
    // gone does nothing.
    engine::Ref<MainMenuPanel> self(menu);
    menu->backButton = ArrowButton(arrows->transform(), "BackButton", "arrow_left", -440, 150, [self] {
        if (self) self->BackButton();
    });
    menu->nextButton = ArrowButton(arrows->transform(), "NextButton", "arrow_right", 440, 150, [self] {
        if (self) self->NextButton();
    });

    // The current chapter's reward steps.
    content::ui::Label(page, "RewardsCaption", "CHAPTER REWARDS", 38, pal::kMuted, {0, -200}, {800, 50});
    auto* row = content::ui::Rect(page, "RewardSteps", {0.5f, 0.5f}, {0, -352}, {1000, 190});
    // With expansion off, the steps stay packed around the centre instead of spreading over the
    // row. Five steps of 150 with four gaps of 26 take 854 of the 1000 units; six would take 1030
    // and no longer fit.
    auto* group = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    group->spacing = 26;
    group->childAlignment = engine::TextAnchor::MiddleCenter;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    auto* steps = row->gameObject()->AddComponent<ChapterRewardSteps>();
    steps->stepTemplate = &RewardStepPrefab();
    steps->stepHolder = row->transform();
    menu->rewardSteps = steps;

    engine::Button* play =
        content::ui::MakeButton(page, "Play", "PLAY", {0, -560}, {620, 190}, pal::kGreen, [self] {
            if (self) self->LoadScene();
        });
    // The effect goes on the button's parent, so everything under that holder pulses together with
    // the face.
    auto* breathe = play->transform()->parent()->gameObject()->AddComponent<content::ui::Breathe>();
    breathe->amplitude = 0.05f;
    content::AddPlayButtonGlow(play);
}

} // namespace content::menu
