#include "content/scenes/MainMenuScene.h"

#include "content/SceneKit.h"
#include "content/daily/DailyScreens.h"

#include "content/fight/FightHud.h"
#include "content/scenes/FrameworkScenes.h"
#include "content/ui/UiEffects.h"
#include "content/ui/UiKit.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/economy/AResourceManager.h"
#include "game/economy/AResourceSimpleUI.h"
#include "game/framework/GameStats.h"
#include "game/level/ChapterData.h"
#include "game/level/ChapterMenuPanel.h"
#include "game/level/CurrentChapterData.h"

#include <algorithm>
#include <cmath>

using engine::AssetDatabase;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace content {

namespace {

namespace pal = ui::palette;

// The tower behind the menu: storeys with lit windows against the evening sky.
void BuildBackdrop() {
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
        const float y = 0.5f + static_cast<float>(storey) * 2.2f;
        AddBox(city, "Storey", {0, y + 1.0f, 2}, {8, 2.0f, 5}, Color(0.96f, 0.66f, 0.5f));
        AddBox(city, "Slab", {0, y, 2}, {8.4f, 0.2f, 5.2f}, Color(0.62f, 0.38f, 0.32f));
        for (int w = 0; w < 4; ++w) {
            auto* window = AddBox(city, "Window", {-2.7f + static_cast<float>(w) * 1.8f, y + 1.05f, -0.52f},
                                  {1.1f, 1.1f, 0.05f}, Color(0.55f, 0.75f, 0.95f));
            if ((storey * 3 + w) % 4 == 0) window->material()->emission = Color(0.9f, 0.75f, 0.35f, 1);
        }
    }
    AddBox(city, "Roof", {0, 20.5f, 2}, {8.6f, 0.5f, 5.4f}, Color(0.5f, 0.3f, 0.28f));
    for (float x : {-15.0f, -9.0f, 11.0f, 17.0f})
        AddBox(city, "Tower", {x, 7, 12}, {5, 15 + std::abs(x) * 0.6f, 5}, Color(0.4f, 0.44f, 0.72f));
}

engine::Text* TextIn(Transform* parent, const char* name, float size, Color color, engine::Vector2 at,
                     engine::Vector2 box) {
    return ui::Label(parent, name, "", size, color, at, box);
}

} // namespace

void BuildMainMenuScene() {
    AddResourceManager();
    AddEventsManager();
    auto* coins = AssetDatabase::Find<CoinAResource>("Coins");
    auto* level = AssetDatabase::Find<LevelAResource>("Level");
    auto* resources = GameObject::Create("AResourceManager")->AddComponent<AResourceManager>();
    resources->coinAResource = coins;
    resources->levelAResource = level;
    resources->levelUpPointsAResource = AssetDatabase::Find<LevelUpPointsAResource>("LevelUpPoints");
    resources->meatAResource = AssetDatabase::Find<MeatAResource>("Meat");
    resources->xpAResource = AssetDatabase::Find<XpAResource>("Experience");
    BuildBackdrop();

    engine::Canvas* canvas = BuildScreenCanvas("MenuCanvas", 0);
    Transform* root = canvas->transform();

    // Top bar: the coin balance.
    auto* wallet = ui::Rect(root, "CoinBalance", {1, 1}, {-40, -60}, {360, 120}, {1, 1});
    ui::Panel(wallet->transform(), "Pill", {0, 0}, {360, 120}, Color(0.1f, 0.09f, 0.2f, 0.8f), "pill");
    auto* coinUi = wallet->gameObject()->AddComponent<AResourceSimpleUI>();
    coinUi->resource = coins;
    coinUi->icon = ui::Picture(wallet->transform(), "Icon", "coin", {-120, 0}, {90, 90}, pal::kWhite);
    engine::Text* balance = TextIn(wallet->transform(), "Value", 60, pal::kGold, {40, 0}, {240, 90});
    coinUi->txtValue = balance;
    MakeFlyingCounter(wallet->gameObject(), balance, coinUi->icon->transform(), "Coins");

    // The title.
    auto* title = ui::Rect(root, "Title", {0.5f, 1}, {0, -330}, {1000, 300});
    ui::Label(title->transform(), "Top", "HIGHRISE", 140, pal::kWhite, {0, 60}, {1000, 150});
    ui::Label(title->transform(), "Bottom", "BRAWL", 170, pal::kGold, {0, -80}, {1000, 180});
    auto* titlePop = title->gameObject()->AddComponent<ui::PopIn>();
    titlePop->fromScale = 0.4f;
    titlePop->duration = 0.5f;

    // The chapter card.
    auto* card = ui::Rect(root, "ChapterCard", {0.5f, 0.5f}, {0, -80}, {860, 560});
    ui::Panel(card->transform(), "Drop", {0, -16}, {860, 560}, Color(0.03f, 0.02f, 0.08f, 0.5f));
    ui::Panel(card->transform(), "Face", {0, 0}, {860, 560}, pal::kPanel);
    ui::Picture(card->transform(), "Icon", "trophy", {0, 170}, {150, 150}, pal::kGold);
    auto* menu = card->gameObject()->AddComponent<ChapterMenuPanel>();
    menu->txtChapterNumber = TextIn(card->transform(), "Number", 46, pal::kGold, {0, 60}, {800, 60});
    menu->txtChapterName = TextIn(card->transform(), "Name", 84, pal::kWhite, {0, -20}, {800, 100});
    menu->txtFloors = TextIn(card->transform(), "Floors", 38, pal::kMuted, {0, -90}, {800, 50});
    ui::Panel(card->transform(), "BarBack", {0, -170}, {640, 56}, Color(0.06f, 0.05f, 0.14f, 1), "pill");
    auto* fill = ui::Panel(card->transform(), "BarFill", {0, -170}, {640, 56}, pal::kGreen, "pill");
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    menu->progressFill = fill;
    menu->txtProgress = TextIn(card->transform(), "Progress", 38, pal::kWhite, {0, -168}, {640, 56});
    auto* cardPop = card->gameObject()->AddComponent<ui::PopIn>();
    cardPop->delay = 0.1f;

    std::vector<ChapterData*> chapters = AssetDatabase::FindAll<ChapterData>();
    std::stable_sort(chapters.begin(), chapters.end(), [](const ChapterData* a, const ChapterData* b) {
        return a->chapterIndex < b->chapterIndex;
    });
    menu->chaptersData = chapters;
    menu->resource = level;
    menu->levelResource = level;
    menu->currentChapterData = AssetDatabase::Find<CurrentChapterData>("CurrentChapterData");
    menu->gameStats = AssetDatabase::Find<GameStats>("GameStats");

    // Play.
    engine::Ref<ChapterMenuPanel> self(menu);
    engine::Button* play = ui::MakeButton(root, "Play", "PLAY", {0, -560}, {620, 190}, pal::kGreen, [self] {
        if (self) self->LoadScene();
    });
    auto* breathe = play->transform()->parent()->gameObject()->AddComponent<ui::Breathe>();
    breathe->amplitude = 0.05f;

    BuildDailyMenu(root, -775);
}

} // namespace content
