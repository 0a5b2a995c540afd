/*
 * Builds the loading scene and the loading screen, along with the two manager objects that the
 * menu and level scenes also create through the helpers here. BuildLoadingScreen draws the picture
 * first and then hands the bar and the two labels to the Loading component, which it returns to
 * the caller. BuildLoadingScene adds the value manager and the level manager before that screen.
 */
#include "content/scenes/FrameworkScenes.h"

#include "content/GameDataCheck.h"

#include "content/fight/FightHud.h"
#include "content/ui/PillFill.h"
#include "content/ui/UiKit.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Cash.h"
#include "game/framework/GameEventsManager.h"
#include "game/framework/GameResourceManager.h"
#include "game/framework/GameStartEvent.h"
#include "game/framework/LevelManager.h"
#include "game/framework/LevelNumber.h"
#include "game/framework/Loading.h"

using engine::AssetDatabase;
using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace content {

void AddResourceManager() {
    auto* m = GameObject::Create("GameResourceManager")->AddComponent<GameResourceManager>();
    m->cash = RequiredAsset<Cash>("Cash");
    m->levelNumber = RequiredAsset<LevelNumber>("LevelNumber");
}

void AddEventsManager() {
    auto* m = GameObject::Create("GameEventsManager")->AddComponent<GameEventsManager>();
    m->gameStartEvent = RequiredAsset<GameStartEvent>("GameStartEvent");
}

// The Loading component sits on its own object beside the "LoadingScreen" picture, not inside it,
// and reaches the widgets only through the pointers set at the end.
Loading* BuildLoadingScreen(Transform* canvas) {
    auto* loading = GameObject::Create("Loading", canvas)->AddComponent<Loading>();
    Transform* root = ui::Fill(canvas, "LoadingScreen")->transform();
    // A night sky over a skyline of lit towers.
    auto* sky = ui::Fill(root, "Sky")->gameObject()->AddComponent<engine::Image>();
    sky->color = Color(0.09f, 0.07f, 0.2f, 1);
    ui::Picture(root, "Moon", "circle_soft", {280, 560}, {420, 420}, Color(0.55f, 0.5f, 0.95f, 0.35f));
    const float xs[] = {-460, -300, -140, 20, 180, 330, 470};
    const float hs[] = {520, 760, 440, 880, 600, 700, 480};
    for (int i = 0; i < 7; ++i) {
        // The rect is anchored to the bottom centre of the screen and raised by half its height,
        // so every tower stands on the lower edge whatever its height.
        auto* tower = ui::Rect(root, "Tower", {0.5f, 0}, {xs[i], hs[i] * 0.5f}, {150, hs[i]});
        ui::Picture(tower->transform(), "Wall", "", {0, 0}, {150, hs[i]}, Color(0.05f, 0.04f, 0.13f, 1));
        // Window rows start 70 below the tower's top and go down in steps of 90, stopping 60 above
        // its foot. The modulo leaves some windows dark in a fixed pattern. For the tower with i 2
        // and height 440 the rows are 150, 60, -30 and -120; at 150 the left sum is 1 + 2 = 3, so
        // it stays dark, while the right sum is 4 and is lit.
        for (float y = hs[i] * 0.5f - 70; y > -hs[i] * 0.5f + 60; y -= 90)
            for (float x : {-36.0f, 36.0f})
                if ((static_cast<int>(y) / 90 + i + (x > 0 ? 1 : 0)) % 3 != 0)
                    ui::Picture(tower->transform(), "Window", "", {x, y}, {34, 44},
                                Color(1, 0.8f, 0.35f, 0.8f));
    }
    // The title.
    ui::Picture(root, "Fist", "fist", {0, 420}, {200, 200}, ui::palette::kGold);
    ui::Label(root, "TitleTop", "HIGHRISE", 150, ui::palette::kWhite, {0, 230}, {1000, 170});
    ui::Label(root, "TitleBottom", "BRAWL", 190, ui::palette::kGold, {0, 60}, {1000, 210});
    // The bar: how far the loading has come.
    ui::Panel(root, "BarBack", {0, -300}, {760, 64}, Color(0.03f, 0.02f, 0.08f, 1), "pill");
    // The fill is 16 smaller than its back in both directions, which leaves an even rim of 8
    // around it.
    engine::Image* bar = ui::Panel(root, "BarFill", {0, -300}, {744, 48}, ui::palette::kGold, "pill");
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    // The bar starts empty to match the "0%" label.
    bar->SetFillAmount(0);
    ui::RoundFill(bar);
    loading->loadingBar = bar;
    loading->txtPercent = ui::Label(root, "Percent", "0%", 44, ui::palette::kWhite, {0, -300}, {300, 60});
    loading->txtStep = ui::Label(root, "Step", "", 40, ui::palette::kMuted, {0, -380}, {900, 60});
    return loading;
}

void BuildLoadingScene() {
    AddResourceManager();
    auto* go = GameObject::Create("LevelManager");
    go->AddComponent<LevelManager>()->allScenes = {"MainMenu"};
    BuildLoadingScreen(BuildScreenCanvas("LoadingCanvas", 0)->transform());
}

// The menu and level scenes are built in MainMenuScene.cpp and GameplayScene.cpp.

} // namespace content
