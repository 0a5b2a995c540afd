#pragma once

// A small scene that shows every kind of thing the renderer draws: a floor and wall, lit boxes and
// capsules, a hit-flash overlay, a fading cover, a particle burst, a rope line, a floor number and
// a UI panel. Used by the rendering tests; the objects are kept so tests can move or recolour them.

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel3D.h"

#include <cmath>

namespace demo {

using engine::Color;
using engine::Vector3;

struct DemoScene {
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* floor = nullptr;
    engine::MeshRenderer* wall = nullptr;
    engine::MeshRenderer* redBox = nullptr;
    engine::MeshRenderer* fighter = nullptr;
    engine::MeshRenderer* enemy = nullptr;
    engine::MeshRenderer* cover = nullptr;
    engine::ParticleSystem* burst = nullptr;
    engine::LineRenderer* rope = nullptr;
    engine::TextLabel3D* label = nullptr;
    /// Where the UI panel is drawn (pixels, origin bottom-left) and its colour.
    float uiX0 = 12, uiY0 = 12, uiX1 = 92, uiY1 = 52;
    Color uiColor = Color(0.95f, 0.25f, 0.6f, 1.0f);

    static constexpr Color kSky = Color(0.45f, 0.75f, 0.98f, 1.0f);
    static constexpr Color kRed = Color(0.92f, 0.22f, 0.2f, 1.0f);
    static constexpr Color kFighter = Color(0.2f, 0.45f, 0.95f, 1.0f);
    static constexpr Color kEnemy = Color(0.35f, 0.8f, 0.3f, 1.0f);
    static constexpr Color kRope = Color(1.0f, 0.85f, 0.1f, 1.0f);
};

inline engine::MeshRenderer* AddShape(const char* name, engine::PrimitiveMesh mesh, Vector3 position,
                                      Vector3 size, Color color) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->size = size;
    r->material()->color = color;
    return r;
}

/// Fills the UI list with the demo's panel: a solid rectangle and a half-transparent white bar.
inline void FillUi(const DemoScene& s) {
    auto& ui = engine::Renderer::ui();
    ui.Clear();
    auto rect = [&ui](float x0, float y0, float x1, float y1, Color c) {
        engine::Vertex2D v[6] = {{{x0, y0}, {0, 0}, c}, {{x1, y0}, {1, 0}, c}, {{x1, y1}, {1, 1}, c},
                                 {{x0, y0}, {0, 0}, c}, {{x1, y1}, {1, 1}, c}, {{x0, y1}, {0, 1}, c}};
        ui.AddTriangles(nullptr, v, 6);
    };
    rect(s.uiX0, s.uiY0, s.uiX1, s.uiY1, s.uiColor);
    rect(s.uiX1 + 8, s.uiY0, s.uiX1 + 60, s.uiY1, Color(1, 1, 1, 0.5f));
}

/// Builds the scene in the current world (call outside a frame).
inline DemoScene Build() {
    DemoScene s;
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(Vector3(0, 2.4f, -19));
    s.camera = cam->AddComponent<engine::Camera>();
    s.camera->fieldOfView = 45;
    s.camera->backgroundColor = DemoScene::kSky;
    s.camera->backgroundBottomColor = Color(0.85f, 0.93f, 1.0f, 1.0f);

    s.floor = AddShape("Floor", engine::PrimitiveMesh::Box, Vector3(0, -0.2f, 0.5f), Vector3(9, 0.4f, 3),
                       Color(0.96f, 0.86f, 0.7f, 1));
    s.wall = AddShape("Wall", engine::PrimitiveMesh::Box, Vector3(0, 2.0f, 2.0f), Vector3(9, 4.4f, 0.3f),
                      Color(1.0f, 0.96f, 0.9f, 1));
    s.redBox = AddShape("Crate", engine::PrimitiveMesh::Box, Vector3(-2.6f, 0.6f, 0),
                        Vector3(1.2f, 1.2f, 1.2f), DemoScene::kRed);
    s.redBox->transform()->SetRotation(engine::Mathf::Euler(0, 20, 0));
    s.fighter = AddShape("Fighter", engine::PrimitiveMesh::Capsule, Vector3(0, 0.95f, 0),
                         Vector3(0.8f, 1.9f, 0.8f), DemoScene::kFighter);
    AddShape("Head", engine::PrimitiveMesh::Sphere, Vector3(0, 2.2f, 0), Vector3(0.6f, 0.6f, 0.6f),
             Color(1.0f, 0.82f, 0.68f, 1));
    s.enemy = AddShape("Enemy", engine::PrimitiveMesh::Capsule, Vector3(2.4f, 0.95f, 0),
                       Vector3(0.8f, 1.9f, 0.8f), DemoScene::kEnemy);
    AddShape("Barrel", engine::PrimitiveMesh::Cylinder, Vector3(3.6f, 0.5f, 0.6f), Vector3(0.7f, 1.0f, 0.7f),
             Color(0.55f, 0.35f, 0.85f, 1));
    // The hit flash: an additive rim-glow slot drawn over the enemy's body.
    auto flash = std::make_shared<engine::Material>(Color(1, 1, 1, 1));
    flash->name = "Flash";
    flash->shader = engine::ShaderKind::Fresnel;
    flash->SetFloat("_FresnelPower", 2.0f);
    s.enemy->AddMaterial(flash);

    // A cover in front of the right room, half faded.
    s.cover = AddShape("Cover", engine::PrimitiveMesh::Box, Vector3(2.4f, 1.3f, -1.0f),
                       Vector3(2.4f, 2.6f, 0.1f), Color(0.3f, 0.45f, 0.85f, 0.5f));

    auto* burstGo = engine::GameObject::Create("Burst");
    burstGo->transform()->SetPosition(Vector3(-2.6f, 2.4f, -0.8f));
    s.burst = burstGo->AddComponent<engine::ParticleSystem>();
    s.burst->loop = false;
    s.burst->duration = 2.0f;
    s.burst->rateOverTime = 0;
    s.burst->bursts = {{0.0f, 60}};
    s.burst->shape = engine::ParticleShape::Sphere;
    s.burst->shapeRadius = 0.1f;
    s.burst->startSpeed = engine::MinMax(0.5f, 2.0f);
    s.burst->startSize = engine::MinMax(0.25f, 0.5f);
    s.burst->startLifetime = engine::MinMax(1.5f, 2.0f);
    s.burst->startColor = Color(1.0f, 0.55f, 0.1f, 1.0f);
    s.burst->startColorAlternate = Color(1.0f, 0.85f, 0.2f, 1.0f);
    s.burst->useColorOverLifetime = true;
    s.burst->colorOverLifetime =
        engine::Gradient({{Color(1, 1, 1, 1), 0}, {Color(1, 0.6f, 0.5f, 1), 1}}, {{1, 0}, {1, 0.6f}, {0, 1}});
    s.burst->randomSeed = 7;

    auto* ropeGo = engine::GameObject::Create("Rope");
    s.rope = ropeGo->AddComponent<engine::LineRenderer>();
    s.rope->SetPositionCount(11);
    for (int i = 0; i <= 10; ++i) {
        float t = static_cast<float>(i) / 10.0f;
        s.rope->SetPosition(i,
                            Vector3(-4.0f + 8.0f * t, 3.6f - 0.5f * std::sin(t * engine::Mathf::PI), -0.5f));
    }
    s.rope->startWidth = s.rope->endWidth = 0.12f;
    s.rope->startColor = s.rope->endColor = DemoScene::kRope;

    auto* labelGo = engine::GameObject::Create("Floor Number");
    labelGo->transform()->SetPosition(Vector3(-3.7f, 1.0f, -0.6f));
    s.label = labelGo->AddComponent<engine::TextLabel3D>();
    s.label->fontSize = 1.1f;
    s.label->SetText("7");

    FillUi(s);
    return s;
}

} // namespace demo
