/*
 * Puts the level scene together in dependency order. The managers and their resource assets come
 * first, then the street, the fighter, the building with its elevators, the camera and finally the
 * screens. The fighter is passed on to the weapon, knock-out, camera and hand-steering setup, so
 * it has to exist before them. BuildLevelScreens returns the start, gameplay and finished screens,
 * and the later steps hang their own widgets on these.
 */
#include "content/scenes/GameplayScene.h"

#include "content/GameDataCheck.h"

#include "content/SceneKit.h"
#include "content/daily/DailyScreens.h"
#include "content/economy/DataCounters.h"
#include "game/level/GameFinishedPanel.h"

#include "content/fight/FightHud.h"
#include "content/fight/FightTemplates.h"
#include "content/fight/HandSteeringSetup.h"
#include "content/fight/KnockOutBody.h"
#include "content/fight/RangedTemplates.h"
#include "content/level/ChapterTheme.h"
#include "content/level/FloorTemplate.h"
#include "content/level/GameSpeedUi.h"
#include "content/level/KillExperienceSetup.h"
#include "content/level/LevelScreens.h"
#include "content/power/PowerWeaponContent.h"
#include "content/rigs/HumanoidRig.h"
#include "content/scenes/FrameworkScenes.h"
#include "content/ui/AudioWidgets.h"
#include "content/ui/BackKeyScreens.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/audio/AAnalytics.h"
#include "game/economy/AResource.h"
#include "game/economy/AResourceManager.h"
#include "game/framework/GamePlayPanel.h"
#include "game/framework/StartPanel.h"
#include "game/level/BuildingManager.h"
#include "game/level/CurrentChapterData.h"
#include "game/level/ElevatorManager.h"
#include "game/level/FightFraming.h"
#include "game/player/DamageableManager.h"
#include "game/player/Player.h"

using engine::AssetDatabase;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace content {

namespace {

// The street in front of the building and the skyline behind it.
void BuildSurroundings() {
    // The ground's top lies at y -0.5, which is street level for everything in this function. Only
    // the ground gets a collider; the sidewalk, road and towers are just drawn.
    Transform* city = GameObject::Create("City")->transform();
    auto* ground = AddBox(city, "Ground", {0, -1.0f, 4}, {80, 1.0f, 30}, Color(0.5f, 0.56f, 0.5f));
    ground->gameObject()->AddComponent<engine::BoxCollider>()->size = ground->size;
    // Sidewalk and road reach slightly below the ground's top and end just above it, at -0.45 and
    // -0.47, so their surfaces don't coincide with the ground's and flicker.
    AddBox(city, "Sidewalk", {0, -0.48f, -3.2f}, {80, 0.06f, 3}, Color(0.78f, 0.76f, 0.72f));
    AddBox(city, "Road", {0, -0.49f, -7}, {80, 0.04f, 5}, Color(0.3f, 0.31f, 0.36f));
    // Neighbouring towers, far behind, paler the farther they are.
    const float xs[] = {-22, -14, -8, 9, 15, 23};
    // Heights pair up with xs by index, so both arrays need as many entries as the loop has steps.
    const float hs[] = {26, 40, 18, 34, 22, 46};
    for (int i = 0; i < 6; ++i) {
        // Even towers stand at depth 22 and odd ones at 30 with a lighter colour. Tower 1 is 40
        // tall, so its centre is at 19.5 and its foot at -0.5, on street level; its colour becomes
        // 0.68, 0.76, 0.86.
        const float far = (i % 2 == 0) ? 22.0f : 30.0f;
        const float fade = (i % 2 == 0) ? 0.0f : 0.12f;
        AddBox(city, "Tower", {xs[i], hs[i] * 0.5f - 0.5f, far}, {7, hs[i], 6},
               Color(0.56f + fade, 0.64f + fade, 0.8f + fade * 0.5f));
    }
}

} // namespace

void BuildGameplayScene() {
    AddResourceManager();
    AddEventsManager();
    GameObject::Create("DamageableManager")->AddComponent<DamageableManager>();
    // Each slot takes its own resource type, so an asset has to be requested with the type that
    // matches its field.
    auto* resources = GameObject::Create("AResourceManager")->AddComponent<AResourceManager>();
    resources->coinAResource = RequiredAsset<CoinAResource>("Coins");
    resources->levelAResource = RequiredAsset<LevelAResource>("Level");
    resources->levelUpPointsAResource = RequiredAsset<LevelUpPointsAResource>("LevelUpPoints");
    resources->meatAResource = RequiredAsset<MeatAResource>("Meat");
    resources->xpAResource = RequiredAsset<XpAResource>("Experience");
    GameObject::Create("AAnalytics")->AddComponent<AAnalytics>();
    AddDataManager();
    AddPlayClock();
    AddKillExperience();

    BuildSurroundings();
    // Without a theme for the current chapter no ChapterLight is created, and the scene keeps its
    // default lighting.
    if (const ChapterTheme* theme = CurrentChapterTheme())
        GameObject::Create("ChapterLight")->AddComponent<ChapterLight>()->Apply(theme->lightTint);

    FighterSetup setup;
    // The level starts the fighter with the punch alone, while the practice arena gives three
    // moves by default.
    setup.startingMoves = {&PunchPrefab()};
    Player* fighter = BuildFighter(setup);
    fighter->transform()->SetPosition({FloorLayout::kFighterStartX, 0, 0});
    BuildPowerWeapons(fighter);
    AddKnockOutBody(fighter);

    auto* rides = GameObject::Create("ElevatorManager")->AddComponent<ElevatorManager>();
    auto* building = GameObject::Create("BuildingManager")->AddComponent<BuildingManager>();
    building->currentChapterData = RequiredAsset<CurrentChapterData>("CurrentChapterData");
    // The building keeps a pointer to the floor template, so FloorPrefab has to refer to an object
    // that outlives this call.
    building->floorPrefab = &FloorPrefab();
    // The elevator manager is created before the building so that it can be linked here.
    building->elevatorManager = rides;

    engine::Camera* camera =
        AddFollowCamera(fighter->transform()->Find("LookPoint"), fighter->transform()->position(),
                        Vector3(0, 4.2f, -19.0f), Color(0.45f, 0.7f, 0.98f, 1), Color(0.98f, 0.84f, 0.7f, 1));
    AddScreenShake(camera);
    auto* framing = camera->gameObject()->AddComponent<FightFraming>();
    // FightFraming works with the CameraFollow on the same camera object, so this lookup must come
    // after AddFollowCamera.
    framing->follow = camera->gameObject()->GetComponent<engine::CameraFollow>();
    framing->camera = camera;
    // The height follows the scale of the fighter's look, so a change of scale reaches the framing
    // too: a scale of 1.5 would give 2.7.
    framing->fighterHeight = 1.8f * FighterLook().scale;

    engine::Canvas* canvas = BuildScreenCanvas("LevelCanvas", 10);
    LevelScreens screens = BuildLevelScreens(canvas->transform());
    // The pickup spawners go under the gameplay screen's content, so they are shown and hidden
    // together with it.
    BuildPickupSpawners(screens.gameplay->content.get()->transform());
    // The speed controls are built first, as an argument, because the back key needs what they
    // return as well as the finished screen.
    AddLevelBackKey(BuildGameSpeedControls(screens.gameplay->content->transform(), canvas->transform()),
                    screens.finished);
    // The start screen is shown once the gameplay and finished screens are wired, so play begins
    // from it with the back key already set up.
    screens.start->Show();
    AddSceneAudio("music_loop");
    // Hand steering needs both the fighter and the level canvas; its switch then goes on the
    // settings gear built in the next line.
    AddHandSteering(fighter, canvas->transform());
    AddHandSteeringSwitch(BuildSettingsGear({105, -280})); // under the health read-out
    // The daily hooks get the finished screen's reward parent as the place for their own entries,
    // so that screen must have been built by now.
    BuildLevelDailyHooks(canvas->transform(), screens.finished->rewardParent.get());
}

} // namespace content
