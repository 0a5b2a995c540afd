/*
 * Builds a practice fight from the options held in NextArena and registers that builder with the
 * engine under the name "Arena". BuildArenaScene works out where the enemies stand before anything
 * else, because the room's right end depends on how long their line is. It then builds the room,
 * the fighter and the enemies, and hands the fighter, the enemies and the reporting options to a
 * referee. The camera comes after the fighter, whose LookPoint and position it starts from, and
 * the HUD and the hidden result panel share one canvas at the end.
 */
#include "content/scenes/ArenaScene.h"

#include "content/SceneKit.h"

#include "content/fight/FightHud.h"
#include "content/fight/FightTemplates.h"
#include "content/fight/RangedTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/combat/ArenaReferee.h"
#include "game/combat/PlayerAttacker.h"
#include "game/enemies/Enemy.h"
#include "game/level/Elevator.h"
#include "game/level/GameFinishedPanel.h"
#include "game/player/DamageableManager.h"
#include "game/player/Player.h"

#include <algorithm>

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace content {

namespace {

// The fighter and the first enemy start 9 units apart, and the room's left end is measured from
// the fighter's x.
constexpr float kFighterX = -3.5f;
constexpr float kFirstEnemyX = 5.5f;

// The position is the centre of the box. With solid set, a collider of the same size is added;
// otherwise the box is only drawn. Of the slabs made here only the floor and the left wall are
// solid, so the crates block nothing.
engine::MeshRenderer* Slab(Transform* parent, const char* name, Vector3 at, Vector3 size, Color color,
                           bool solid = false) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::PrimitiveMesh::Box;
    r->size = size;
    r->material()->color = color;
    if (solid) go->AddComponent<engine::BoxCollider>()->size = size;
    return r;
}

// The room: a long floor with a back wall, skirting, windows and a few crates for depth.
void BuildRoom(float length) {
    Transform* room = GameObject::Create("Arena")->transform();
    // length is the x of the room's right end, not its size: the room runs from kFighterX - 6 to
    // length. With length 13.75 it spans -9.5 to 13.75, so mid is 2.125 and width is 23.25.
    const float mid = (kFighterX - 6 + length) * 0.5f;
    const float width = length - kFighterX + 6;
    // The centre lies half a thickness below zero, which puts the walking surface at y 0, where
    // the fighter and the enemies are placed.
    Slab(room, "Floor", {mid, -0.25f, 0.8f}, {width, 0.5f, 5.0f}, Color(0.86f, 0.74f, 0.6f), true);
    Slab(room, "FloorEdge", {mid, -0.3f, -1.72f}, {width, 0.42f, 0.06f}, Color(0.62f, 0.48f, 0.38f));
    Slab(room, "BackWall", {mid, 2.6f, 3.3f}, {width, 5.7f, 0.3f}, Color(0.96f, 0.88f, 0.8f));
    Slab(room, "Skirting", {mid, 0.15f, 3.12f}, {width, 0.3f, 0.08f}, Color(0.55f, 0.42f, 0.36f));
    Slab(room, "Ceiling", {mid, 5.5f, 0.8f}, {width, 0.3f, 5.0f}, Color(0.92f, 0.86f, 0.82f));
    // The centre is half a thickness (0.15) outside the room's left end, so the inner face stands
    // at kFighterX - 6.
    Slab(room, "LeftWall", {kFighterX - 6.15f, 2.6f, 0.8f}, {0.3f, 5.7f, 5.0f}, Color(0.9f, 0.8f, 0.74f),
         true);
    for (float x = kFighterX - 3; x < length; x += 6.0f) {
        Slab(room, "Window", {x, 2.9f, 3.13f}, {2.2f, 1.7f, 0.05f}, Color(0.55f, 0.78f, 0.98f));
        Slab(room, "WindowBar", {x, 2.9f, 3.1f}, {0.08f, 1.7f, 0.04f}, Color(0.98f, 0.98f, 1.0f));
        Slab(room, "WindowSill", {x, 2.0f, 3.08f}, {2.4f, 0.1f, 0.12f}, Color(0.98f, 0.98f, 1.0f));
    }
    // The building around the room: storeys above and below behind their covers, and the outer wall.
    Slab(room, "Facade", {mid, 3.0f, 3.6f}, {width + 2.0f, 30.0f, 0.2f}, Color(0.93f, 0.63f, 0.47f));
    // The covers reach from -5.55 to -0.45 and from 5.95 to 11.05. The gap between them keeps the
    // room itself open towards the camera.
    for (float y : {-5.6f, 5.9f}) {
        Slab(room, "StoreyCover", {mid, y + 2.6f, -1.55f}, {width, 5.1f, 0.1f}, Color(0.97f, 0.74f, 0.56f));
        Slab(room, "StoreySlab", {mid, y - 0.15f, -1.5f}, {width + 0.6f, 0.3f, 0.3f},
             Color(0.72f, 0.45f, 0.34f));
        for (float x = kFighterX - 3; x < length; x += 3.0f)
            Slab(room, "StoreyWindow", {x, y + 2.7f, -1.62f}, {1.3f, 1.6f, 0.04f}, Color(0.5f, 0.7f, 0.92f));
    }
    Slab(room, "Crate", {kFighterX - 4.6f, 0.45f, 2.5f}, {0.9f, 0.9f, 0.9f}, Color(0.78f, 0.56f, 0.32f));
    Slab(room, "CrateSmall", {kFighterX - 3.8f, 0.3f, 2.7f}, {0.6f, 0.6f, 0.6f}, Color(0.7f, 0.5f, 0.3f));
    BuildElevator(room)->transform()->SetPosition({kFighterX - 1.6f, 0, 1.6f});
}

// The end screen of a practice fight: a banner for each result.
void BuildResultPanel(Transform* canvas, const ArenaOptions& options) {
    auto* go = GameObject::Create("GameFinishedPanel", canvas);
    engine::RectTransform::Of(go)->StretchToParent();
    // A supplied hook must return the panel it added, because the fields below are set through
    // that pointer.
    GameFinishedPanel* panel =
        options.addResultPanel ? options.addResultPanel(*go) : go->AddComponent<GameFinishedPanel>();
    // Everything visible hangs under this child, so hiding it leaves the object that carries the
    // panel component active.
    auto* content = GameObject::Create("Content", go->transform());
    engine::RectTransform::Of(content)->StretchToParent();
    auto* shade = content->AddComponent<engine::Image>();
    shade->color = Color(0.05f, 0.04f, 0.12f, 0.55f);
    auto banner = [&](const char* name, const char* text, Color color) {
        auto* b = GameObject::Create(name, content->transform());
        auto* rt = engine::RectTransform::Of(b);
        rt->SetSizeDelta({900, 260});
        rt->SetAnchoredPosition({0, 220});
        auto* pill = b->AddComponent<engine::Image>();
        pill->sprite = engine::SpriteLibrary::Find("pill");
        pill->type = engine::Image::Type::Sliced;
        pill->color = color;
        auto* label = GameObject::Create("Label", b->transform());
        engine::RectTransform::Of(label)->StretchToParent();
        auto* t = label->AddComponent<engine::Text>();
        t->SetText(text);
        t->fontSize = 120;
        t->fontStyle = engine::FontStyle::Bold;
        t->alignment = engine::TextAnchor::MiddleCenter;
        // Each banner starts hidden, so showing the content does not by itself announce a result.
        b->SetActive(false);
        return b;
    };
    panel->victoryPanel = banner("Victory", "VICTORY!", Color(0.2f, 0.72f, 0.36f, 1));
    panel->defeatPanel = banner("Defeat", "DEFEAT", Color(0.86f, 0.22f, 0.24f, 1));
    content->SetActive(false);
    panel->content = content;
}

} // namespace

// The options live in a function-local static and keep their values from one load to the next, so
// a caller must reset whatever should not carry over.
ArenaOptions& NextArena() {
    static ArenaOptions options;
    return options;
}

void BuildArenaScene() {
    const ArenaOptions& options = NextArena();
    const int count = std::max(0, options.enemies);
    GameObject::Create("DamageableManager")->AddComponent<DamageableManager>();

    // Enemies stand one behind the other; the room is as long as the line.
    float x = kFirstEnemyX;
    std::vector<float> spots;
    std::vector<bool> heavy;
    for (int i = 0; i < count; ++i) {
        // The first test keeps a heavyEvery of 0 away from the modulo. With heavyEvery 3, the
        // enemies at i 2 and 5 are heavy, the third and sixth in line.
        const bool isHeavy = options.heavyEvery > 0 && (i + 1) % options.heavyEvery == 0;
        heavy.push_back(isHeavy);
        spots.push_back(x);
        // The step depends on the enemy just placed, with more space behind a heavy one. Five
        // light enemies stand at 5.5, 6.55, 7.6, 8.65 and 9.7 and leave x at 10.75.
        x += isHeavy ? 1.35f : 1.05f;
    }
    // The room ends 3 units past the next free spot, but at 11.5 or beyond, so a short line or
    // none still gets a full room. Five light enemies give 13.75; two would give 10.6 and get
    // 11.5.
    BuildRoom(std::max(x + 3.0f, kFirstEnemyX + 6.0f));

    FighterSetup setup;
    setup.startingMoves = {&PunchPrefab(), &KneeStrikePrefab(), &FlyingKickPrefab()};
    // A non-empty list replaces the three default moves rather than adding to them.
    if (!options.fighterMoves.empty()) setup.startingMoves = options.fighterMoves;
    Player* fighter = BuildFighter(setup);
    fighter->transform()->SetPosition({kFighterX, 0, 0});

    auto* referee = GameObject::Create("ArenaReferee")->AddComponent<ArenaReferee>();
    referee->fighter = fighter;
    referee->report = options.report;
    referee->quitAfterResult = options.quitAfterResult;
    for (int i = 0; i < count; ++i) {
        const bool isHeavy = heavy[static_cast<size_t>(i)];
        Enemy* enemy = (isHeavy ? HeavyBruiserPrefab() : LightBrawlerPrefab()).Build();
        enemy->transform()->SetPosition({spots[static_cast<size_t>(i)], 0, 0});
        // The scale applies on top of the value for the enemy's kind: a heavy one with 70 health
        // and a healthScale of 2 gets 140.
        const float health = (isHeavy ? options.heavyHealth : options.lightHealth) * options.healthScale;
        const float damage = (isHeavy ? options.heavyDamage : options.lightDamage) * options.damageScale;
        enemy->LoadData(health, damage);
        referee->enemies.emplace_back(enemy);
    }

    engine::Camera* camera =
        AddFollowCamera(fighter->transform()->Find("LookPoint"), fighter->transform()->position(),
                        Vector3(0, 2.7f, -10.5f), Color(0.55f, 0.78f, 0.98f, 1));
    AddScreenShake(camera);

    engine::Canvas* canvas = BuildScreenCanvas("GameCanvas", 10);
    BuildFightHud(canvas->transform());
    BuildResultPanel(canvas->transform(), options);
}

// Returns -1 when no engine is running. The lookup by name makes repeated calls harmless: they
// return the existing index instead of registering a second "Arena".
int RegisterArenaScene() {
    auto* rt = engine::Runtime::Current();
    if (!rt) return -1;
    const engine::Scene existing = rt->SceneByName("Arena");
    if (existing.IsValid()) return existing.buildIndex;
    return engine::SceneManager::Register("Arena", BuildArenaScene);
}

} // namespace content
