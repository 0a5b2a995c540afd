/*
 * Takes a fingerprint of a small scene, changes one thing, runs frames and takes another to see
 * which of its two parts, scene or UI, differs. Equal fingerprints stand for a frame that would
 * look the same, so the tests check both directions: idle frames must not alter it, and a visible
 * change must alter its own part only. Each test builds its own scene, and the particle test also
 * changes the global time scale, which it puts back at the end.
 */
#include "engine/render/FrameFingerprint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel3D.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::Color;
using engine::FrameFingerprint;
using engine::Vector3;

// A camera, a box and a floor label standing still, and a UI list of one panel.
struct StillScene {
    // The pointers below refer to components created in this world, so they can be used only while
    // it lives; the struct never deletes them.
    engine::testing::World world;
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* box = nullptr;
    engine::TextLabel3D* label = nullptr;
    engine::DrawList2D ui;

    StillScene() {
        auto* cam = world.Create("Camera");
        cam->transform()->SetPosition(Vector3(0, 1, -6));
        camera = cam->AddComponent<engine::Camera>();
        box = world.Create("Box")->AddComponent<engine::MeshRenderer>();
        label = world.Create("Label")->AddComponent<engine::TextLabel3D>();
        label->SetText("12");
        const engine::Vertex2D panel[3] = {{{0, 0}, {0, 0}, Color(1, 1, 1, 1)},
                                           {{100, 0}, {1, 0}, Color(1, 1, 1, 1)},
                                           {{0, 50}, {0, 1}, Color(1, 1, 1, 1)}};
        ui.AddTriangles(nullptr, panel, 3);
        // Two frames run before a test can take its first fingerprint, so start-up of the new
        // objects does not enter the comparison.
        world.Step(2);
    }
    // Only the UI list is handed over. The scene part is read from the objects alive at the time
    // of the call.
    FrameFingerprint Take() const { return FrameFingerprint::Take(ui, true); }
};

TEST(FrameFingerprintTest, StaysTheSameWhileNothingChanges) {
    StillScene s;
    const FrameFingerprint first = s.Take();
    // Thirty frames of passing time alone must leave the fingerprint equal.
    s.world.Step(30);
    EXPECT_EQ(s.Take(), first);
    // Setting a value to what it already is changes nothing either.
    s.box->transform()->SetPosition(s.box->transform()->position());
    s.box->material()->color = s.box->material()->color;
    EXPECT_EQ(s.Take(), first);
}

TEST(FrameFingerprintTest, EveryChangeToWhatIsDrawnChangesTheRightPart) {
    struct Case {
        const char* what;
        std::function<void(StillScene&)> change;
        bool scene; // the scene's part changes (else only the UI's)
    };
    const Case cases[] = {
        {"box moved", [](StillScene& s) { s.box->transform()->SetPosition(Vector3(0.01f, 0, 0)); }, true},
        {"box recoloured", [](StillScene& s) { s.box->material()->color = Color(1, 0, 0, 1); }, true},
        {"box glows", [](StillScene& s) { s.box->material()->SetFloat("_FresnelPower", 3); }, true},
        {"overlay slot added",
         [](StillScene& s) { s.box->AddMaterial(std::make_shared<engine::Material>()); }, true},
        {"box hidden", [](StillScene& s) { s.box->visible = false; }, true},
        {"box removed", [](StillScene& s) { s.box->SetEnabled(false); }, true},
        {"camera turned", [](StillScene& s) { s.camera->transform()->SetPosition(Vector3(0, 1.1f, -6)); },
         true},
        {"camera zoomed", [](StillScene& s) { s.camera->fieldOfView = 50; }, true},
        {"sky recoloured", [](StillScene& s) { s.camera->backgroundColor = Color(0, 0, 0, 1); }, true},
        {"label retyped", [](StillScene& s) { s.label->SetText("13"); }, true},
        {"label faded", [](StillScene& s) { s.label->color.a = 0.5f; }, true},
        {"texture repainted",
         [](StillScene& s) {
             // The texture is assigned before the inner fingerprint is taken, so that check sees
             // nothing but the effect of Touch(). The outer check alone would already pass because
             // of the new texture.
             auto t = std::make_shared<engine::Texture>(2, 2);
             s.box->material()->mainTexture = t;
             const FrameFingerprint before = s.Take();
             t->Touch();
             EXPECT_NE(s.Take(), before) << "a texture's new revision";
         },
         true},
        {"UI tinted", [](StillScene& s) { s.ui.batches[0].vertices[1].color.a = 0.9f; }, false},
        {"UI moved", [](StillScene& s) { s.ui.batches[0].vertices[2].position.y += 1; }, false},
        {"UI emptied", [](StillScene& s) { s.ui.Clear(); }, false},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps one change from adding to the next.
        StillScene s;
        const FrameFingerprint before = s.Take();
        c.change(s);
        s.world.Step();
        const FrameFingerprint after = s.Take();
        // Both parts are checked each time: for "box moved" the scene part must differ and the UI
        // part must stay equal, for "UI tinted" the reverse.
        EXPECT_EQ(after.scene != before.scene, c.scene) << c.what;
        EXPECT_EQ(after.ui != before.ui, !c.scene) << c.what;
    }
}

TEST(FrameFingerprintTest, LiveParticlesChangeEveryFrameAndStopWhenTimeStands) {
    StillScene s;
    auto* ps = s.world.Create("Sparks")->AddComponent<engine::ParticleSystem>();
    ps->rateOverTime = 50;
    // Five seconds outlast the whole test, so no particle dies and movement or new particles
    // account for the differences.
    ps->startLifetime = engine::MinMax(5.0f);
    s.world.Step(10);
    ASSERT_GT(ps->particleCount(), 0);
    for (int i = 0; i < 5; ++i) {
        const FrameFingerprint before = s.Take();
        s.world.Step();
        EXPECT_NE(s.Take().scene, before.scene) << "frame " << i;
    }
    engine::Time::timeScale = 0;
    // One frame runs at scale 0 before the reference is taken, so the comparison spans only frames
    // in which time stood still.
    s.world.Step();
    const FrameFingerprint frozen = s.Take();
    s.world.Step(3);
    EXPECT_EQ(s.Take(), frozen);
    // The scale is static and would otherwise stay 0 for later tests in the same process. The
    // EXPECT above does not return on failure, so this line is still reached.
    engine::Time::timeScale = 1;
}

} // namespace
