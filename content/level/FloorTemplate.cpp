/*
 * Assembles one floor as a tree of boxes, labels and game components under a single root.
 * BuildFloor picks the floor's tuning and the chapter's theme, with default-constructed ones as
 * fallback, lets the helpers build shell, furniture and sign, then wires up elevator, cover,
 * spawner and kill zones. Everything is placed in the floor's own space: y = 0 is the walking
 * surface, and a smaller z is nearer the viewer, from the back wall at 3.2 to the cover at about
 * -1.85.
 */
#include "content/level/FloorTemplate.h"

#include "content/GameDataCheck.h"
#include "content/SceneKit.h"

#include "content/fight/FightTemplates.h"
#include "content/level/ChapterTheme.h"
#include "content/level/CoverDecals.h"
#include "content/level/FloorTuning.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "game/combat/SimpleTrigger.h"
#include "game/enemies/FloorEnemySpawner.h"
#include "game/level/BuildingDecoration.h"
#include "game/level/BuildingEnemyKiller.h"
#include "game/level/BuildingFloor.h"
#include "game/level/CurrentChapterData.h"
#include "game/level/Elevator.h"
#include "game/level/FloorNumberInView.h"
#include "game/level/RoomActivators.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace content {

namespace {

constexpr float kW = FloorLayout::kHalfWidth;
constexpr float kRoomHeight = 5.5f;
constexpr float kBackZ = 3.2f;
constexpr float kFrontZ = -1.75f;

// A darker (or lighter) shade of a colour, as opaque as it.
Color Shade(Color c, float k) {
    // Alpha is multiplied by 1 and so kept: a trim of (0.9, 0.56, 0.42) at 0.62 gives about (0.56,
    // 0.35, 0.26).
    return c * Color(k, k, k, 1);
}

// The shell in the chapter's colours: floor slab (solid), back wall with windows, ceiling and the
// corner pillars of the facade.
void BuildShell(Transform* t, const ChapterTheme& theme) {
    // The top face lies at y = -0.25 + 0.5 / 2 = 0, the level that furniture and spawn points are
    // placed against.
    auto* slab = AddBox(t, "FloorSlab", {0, -0.25f, 0.7f}, {2 * kW + 1.2f, 0.5f, 5.0f}, theme.floorColor);
    // The collider takes the drawn box's size, so a change to the slab keeps what is seen and what
    // is stood on the same.
    slab->gameObject()->AddComponent<engine::BoxCollider>()->size = slab->size;
    const Color shadedTrim = Shade(theme.trimColor, 0.62f);
    AddBox(t, "FloorEdge", {0, -0.3f, kFrontZ + 0.02f}, {2 * kW + 1.4f, 0.55f, 0.1f}, shadedTrim);
    AddBox(t, "BackWall", {0, kRoomHeight * 0.5f, kBackZ}, {2 * kW + 1.2f, kRoomHeight, 0.3f},
           theme.wallColor);
    AddBox(t, "Skirting", {0, 0.14f, kBackZ - 0.17f}, {2 * kW, 0.28f, 0.06f}, shadedTrim);
    AddBox(t, "Ceiling", {0, kRoomHeight - 0.1f, 0.7f}, {2 * kW + 1.2f, 0.2f, 5.0f},
           Color(0.9f, 0.86f, 0.82f));
    // Wall details are layered by z: the wall's face is at 3.2 - 0.15 = 3.05, and glass, bar and
    // sill each reach a little further forward, so none is buried in the one behind it.
    for (float x : {-3.2f, 0.6f, 4.0f}) {
        AddBox(t, "Window", {x, 3.0f, kBackZ - 0.17f}, {2.0f, 1.6f, 0.04f}, Color(0.5f, 0.76f, 0.98f));
        AddBox(t, "WindowBar", {x, 3.0f, kBackZ - 0.2f}, {0.08f, 1.6f, 0.03f}, Color(0.98f, 0.98f, 1.0f));
        AddBox(t, "WindowSill", {x, 2.14f, kBackZ - 0.22f}, {2.2f, 0.1f, 0.1f}, Color(0.98f, 0.98f, 1.0f));
    }
    for (float x : {-kW - 0.45f, kW + 0.45f})
        AddBox(t, "Pillar", {x, 2.75f, 0.7f}, {0.5f, 6.0f, 5.2f}, theme.trimColor);
    auto* lamp = AddBox(t, "CeilingLight", {0.6f, kRoomHeight - 0.26f, 1.2f}, {3.2f, 0.1f, 0.5f},
                        Color(1, 0.97f, 0.86f));
    lamp->material()->emission = Color(0.6f, 0.56f, 0.42f, 1);
}

// The chapter's own dressing and the sign with its name above the middle window.
void BuildChapterLook(Transform* t, const ChapterTheme& theme) {
    auto* props = GameObject::Create("ChapterProps", t)->transform();
    // The result is ignored, so a name that is not a prop set just adds nothing.
    for (const std::string& set : theme.props)
        BuildChapterProps(set, props);
    const std::string text = theme.SignText();
    // With neither a sign text nor a chapter name the wall stays bare; the props are built either
    // way.
    if (text.empty()) return;
    AddBox(t, "ChapterSign", {0.6f, 4.45f, kBackZ - 0.18f}, {3.4f, 0.62f, 0.04f},
           Shade(theme.trimColor, 0.5f));
    auto* label = GameObject::Create("ChapterSignText", t);
    label->transform()->SetLocalPosition({0.6f, 4.45f, kBackZ - 0.22f});
    auto* sign = label->AddComponent<engine::TextLabel3D>();
    sign->SetText(text);
    sign->fontSize = 0.42f;
    sign->color = Color(1.0f, 0.96f, 0.84f, 1);
    sign->outlineColor = Color(0, 0, 0, 0.35f);
}

// Desks with screens.
void BuildOffice(Transform* office) {
    for (float x : {-1.8f, 2.4f}) {
        AddBox(office, "Desk", {x, 0.7f, 2.35f}, {1.8f, 0.1f, 0.8f}, Color(0.62f, 0.44f, 0.3f));
        AddBox(office, "DeskLeg", {x - 0.8f, 0.35f, 2.35f}, {0.08f, 0.7f, 0.7f}, Color(0.4f, 0.3f, 0.24f));
        AddBox(office, "DeskLeg", {x + 0.8f, 0.35f, 2.35f}, {0.08f, 0.7f, 0.7f}, Color(0.4f, 0.3f, 0.24f));
        auto* screen =
            AddBox(office, "Screen", {x, 1.12f, 2.5f}, {0.8f, 0.5f, 0.05f}, Color(0.2f, 0.24f, 0.34f));
        screen->material()->emission = Color(0.12f, 0.3f, 0.45f, 1);
        AddBox(office, "Chair", {x, 0.45f, 1.75f}, {0.55f, 0.9f, 0.1f}, Color(0.25f, 0.3f, 0.55f));
    }
}

// A lounge: plants, a sofa and a water cooler.
void BuildLounge(Transform* lounge) {
    for (float x : {-2.6f, 3.6f}) {
        AddShape(lounge, "Pot", engine::PrimitiveMesh::Cylinder, {x, 0.3f, 2.5f}, {0.55f, 0.6f, 0.55f},
                 Color(0.78f, 0.42f, 0.3f));
        AddShape(lounge, "Leaves", engine::PrimitiveMesh::Sphere, {x, 1.05f, 2.5f}, {0.95f, 1.1f, 0.95f},
                 Color(0.3f, 0.66f, 0.36f));
    }
    AddBox(lounge, "Sofa", {0.6f, 0.4f, 2.55f}, {2.4f, 0.8f, 0.7f}, Color(0.36f, 0.5f, 0.78f));
    AddBox(lounge, "SofaBack", {0.6f, 0.85f, 2.85f}, {2.4f, 0.8f, 0.2f}, Color(0.3f, 0.42f, 0.7f));
    AddShape(lounge, "Cooler", engine::PrimitiveMesh::Cylinder, {-0.9f, 1.25f, 2.6f}, {0.36f, 0.5f, 0.36f},
             Color(0.6f, 0.82f, 1.0f));
    AddBox(lounge, "CoolerStand", {-0.9f, 0.5f, 2.6f}, {0.45f, 1.0f, 0.45f}, Color(0.92f, 0.92f, 0.95f));
}

// A store room: crates and shelves.
void BuildStorage(Transform* store) {
    AddBox(store, "Shelf", {2.8f, 1.3f, 2.75f}, {2.4f, 2.6f, 0.5f}, Color(0.5f, 0.38f, 0.3f));
    for (float y : {0.6f, 1.4f, 2.2f})
        AddBox(store, "Boxes", {2.8f, y, 2.6f}, {2.0f, 0.45f, 0.4f}, Color(0.85f, 0.68f, 0.42f));
    AddBox(store, "Crate", {-2.2f, 0.45f, 2.4f}, {0.9f, 0.9f, 0.9f}, Color(0.78f, 0.56f, 0.32f));
    AddBox(store, "Crate", {-1.2f, 0.3f, 2.6f}, {0.6f, 0.6f, 0.6f}, Color(0.7f, 0.5f, 0.3f));
    // This crate stands on the first one: that one reaches up to 0.45 + 0.45 = 0.9, and this one
    // starts at 1.2 - 0.3 = 0.9.
    AddBox(store, "Crate", {-2.1f, 1.2f, 2.5f}, {0.6f, 0.6f, 0.6f}, Color(0.82f, 0.6f, 0.36f));
}

// The furniture themes the tuning lists; the floor shows one of them.
void BuildDecorations(Transform* t, BuildingDecoration* decoration, const std::vector<std::string>& themes) {
    struct Theme {
        const char* name;
        void (*build)(Transform*);
    };
    static constexpr Theme kThemes[] = {
        {"Office", &BuildOffice}, {"Lounge", &BuildLounge}, {"Storage", &BuildStorage}};
    // All listed themes are built, each under its own object, and handed to the decoration
    // component. A name listed twice gets two entries and a name not in the table gets none; the
    // match is exact, case included.
    for (const std::string& wanted : themes)
        for (const Theme& theme : kThemes)
            if (wanted == theme.name) {
                auto* go = GameObject::Create(theme.name, t);
                decoration->buildingDecotation.emplace_back(go);
                theme.build(go->transform());
            }
}

// Trigger volumes just past both ends of the room: an enemy knocked out of the room dies there.
void BuildKillZones(Transform* t, BuildingEnemyKiller* killer) {
    for (float side : {-1.0f, 1.0f}) {
        auto* zone = GameObject::Create(side < 0 ? "KillZoneLeft" : "KillZoneRight", t);
        // With its middle at 7.6 and a width of 2 the right zone spans x 6.6 to 8.6, so it begins
        // beyond the room's edge at 6 and the outermost spawn point at 5.4.
        zone->transform()->SetLocalPosition({side * FloorLayout::kKillZoneX, 2.5f, 0});
        auto* box = zone->AddComponent<engine::BoxCollider>();
        // A trigger reports overlaps without blocking, so a body flies into the zone instead of
        // bouncing off it.
        box->isTrigger = true;
        box->size = {2.0f, 5.0f, 6.0f};
        killer->simpleTriggers.emplace_back(zone->AddComponent<SimpleTrigger>());
    }
}

// Builds a complete floor and returns its BuildingFloor. Tuning and theme are looked up on each
// call, so the floor takes the numbers and look of the chapter current at that moment. Both may
// refer to locals of this function, so their values must be copied into the components and never
// kept by address.
BuildingFloor* BuildFloor() {
    const FloorTuning* found = CurrentFloorTuning();
    const FloorTuning defaults;
    const FloorTuning& tuning = found ? *found : defaults;
    auto* root = GameObject::Create("BuildingFloor");
    Transform* t = root->transform();
    auto* floor = root->AddComponent<BuildingFloor>();
    floor->revealCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    const ChapterTheme* chapterTheme = CurrentChapterTheme();
    const ChapterTheme plain;
    const ChapterTheme& theme = chapterTheme ? *chapterTheme : plain;
    BuildShell(t, theme);
    BuildDecorations(t, root->AddComponent<BuildingDecoration>(), tuning.decorations);
    BuildChapterLook(t, theme);

    auto* top = GameObject::Create("TopPoint", t);
    top->transform()->SetLocalPosition({0, FloorLayout::kStorey, 0});
    floor->topPoint = top->transform();

    Elevator* elevator = BuildElevator(t);
    elevator->transform()->SetLocalPosition({FloorLayout::kElevatorX, 0, 0});
    floor->elevator = elevator;

    // The room starts dim and lights up once it is built (the cover hides it until the reveal).
    auto* dim = AddBox(t, "RoomShade", {0, kRoomHeight * 0.5f, kBackZ - 0.3f}, {2 * kW, kRoomHeight, 0.02f},
                       Color(0.1f, 0.08f, 0.2f, 0.35f));
    auto* room = root->AddComponent<RoomActivators>();
    room->targetMesh = dim;
    room->duration = 1.2f;
    room->autoReveal = true;

    // The cover: the facade in front of the room, with the floor's number painted on it.
    auto* cover = AddBox(t, "BuildingCover", {0, FloorLayout::kStorey * 0.5f - 0.25f, kFrontZ - 0.1f},
                         {2 * kW + 1.5f, FloorLayout::kStorey, 0.12f}, theme.coverColor);
    // The cover spans y -0.25 to 5.75, exactly one storey, so the covers of floors stacked 6 apart
    // meet without gap or overlap.
    floor->buildingCover = cover;
    // Windows and a ledge painted on the cover; at the reveal the cover rolls up with them.
    auto* decals = root->AddComponent<CoverDecals>();
    decals->cover = cover;
    // The shutter starts as a double of the cover and stays hidden; CoverDecals shows and resizes
    // it once the cover's alpha drops below 1.
    auto* shutter =
        AddBox(t, "CoverShutter", cover->transform()->localPosition(), cover->size, cover->material()->color);
    shutter->visible = false;
    decals->shutter = shutter;
    // Just in front of the cover's face at -1.91. The frames sit 0.01 further back than the glass,
    // so the glass shows inside them and the two do not share a depth.
    const float paintZ = kFrontZ - 0.18f;
    for (float y : {1.4f, 3.6f})
        for (float x : {-4.2f, -1.4f, 1.4f, 4.2f}) {
            decals->decals.emplace_back(AddBox(t, "CoverFrame", {x, y, paintZ + 0.01f}, {1.9f, 1.5f, 0.03f},
                                               Color(0.98f, 0.95f, 0.9f)));
            decals->decals.emplace_back(
                AddBox(t, "CoverGlass", {x, y, paintZ}, {1.6f, 1.2f, 0.03f}, Color(0.45f, 0.66f, 0.9f)));
        }
    // With its lower edge at 5.15 the ledge is the last detail to go: it hides when less than a
    // tenth of the cover is left.
    decals->decals.emplace_back(AddBox(t, "CoverLedge", {0, 5.3f, paintZ}, {2 * kW + 1.5f, 0.3f, 0.05f},
                                       Shade(theme.coverColor, 0.85f)));
    // The number is not among the decals, so CoverDecals leaves it alone during the reveal.
    auto* label = GameObject::Create("FloorNumber", t);
    label->transform()->SetLocalPosition({kW - 0.4f, 4.9f, kFrontZ - 0.2f});
    auto* number = label->AddComponent<engine::TextLabel3D>();
    number->fontSize = 0.75f;
    number->color = Color(1, 1, 1, 1);
    number->outlineColor = Color(0.3f, 0.12f, 0.12f, 0.9f);
    floor->txtFloorIndex = number;
    label->AddComponent<FloorNumberInView>()->reach = kW - 0.4f;

    auto* spawner = root->AddComponent<FloorEnemySpawner>();
    spawner->currentChapterData = RequiredAsset<CurrentChapterData>("CurrentChapterData");
    spawner->buildingFloor = floor;
    // The list is copied, so it stays valid when `tuning` is the local fallback. Repeated kinds
    // are kept, as repetition is what makes a kind more common.
    spawner->enemiesPrefabs.assign(tuning.enemyKinds.begin(), tuning.enemyKinds.end());
    spawner->spawnCount = tuning.spawnCount;
    spawner->spawnRate = tuning.spawnRate;
    for (float x : FloorLayout::kSpawnX) {
        auto* point = GameObject::Create("SpawnPoint", t);
        // Slightly above the slab's top, so that the point does not lie in the surface of the
        // floor's collider.
        point->transform()->SetLocalPosition({x, 0.05f, 0});
        spawner->spawnPoints.emplace_back(point->transform());
    }

    auto* killer = root->AddComponent<BuildingEnemyKiller>();
    killer->watchWhileActive = floor;
    BuildKillZones(t, killer);
    return floor;
}

// One prefab object serves the whole run of the program. Static initialisers in other source files
// cannot count on it being constructed yet.
const engine::Prefab<BuildingFloor> kFloor("BuildingFloor", [] { return BuildFloor(); });

} // namespace

const engine::Prefab<BuildingFloor>& FloorPrefab() {
    return kFloor;
}

} // namespace content
