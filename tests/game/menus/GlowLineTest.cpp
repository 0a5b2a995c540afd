/*
 * Tests a component that adds a glow material to mesh renderers while enabled, removes it when
 * disabled, and runs one timed sweep per Glow call. The fixture registers the source material by
 * name and builds an inactive building with a roof child. Tests set the component's options before
 * activating the building, because enabling is when the renderers are gathered and the material is
 * copied.
 */
#include "game/menus/GlowLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/NamedRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

struct GlowLineTest : ::testing::Test {
    engine::testing::World world;
    engine::Material resource{engine::Color(1, 0.9f, 0.7f, 0.8f)};
    engine::GameObject* building = nullptr;
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* roof = nullptr;
    void SetUp() override {
        resource.shader = engine::ShaderKind::GlowSweep;
        engine::NamedRegistry<engine::Material>::Register("GlowLine", &resource);
        engine::GameObject* cam = world.Create("MainCamera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        // The camera is ten units back from the body at the origin, so the body's screen rectangle
        // surrounds the screen centre. The comparisons with 0.5 in the sweep test depend on this.
        cam->transform()->SetPosition({0, 0, -10});
        building = world.Create("Building");
        building->SetActive(false);
        body = building->AddComponent<engine::MeshRenderer>();
        body->size = {2, 2, 2};
        roof = world.Create("Roof", building->transform())->AddComponent<engine::MeshRenderer>();
    }
    // The registry holds the address of a fixture member, so the entry must go before the fixture
    // does.
    void TearDown() override { engine::NamedRegistry<engine::Material>::Unregister("GlowLine"); }
};

TEST_F(GlowLineTest, EnablingAddsItsOwnCopyOfTheMaterialAndDisablingRemovesIt) {
    auto* glow = building->AddComponent<GlowLine>();
    glow->IncludeChildren = true;
    building->SetActive(true);
    ASSERT_EQ(glow->renderers.size(), 2u);
    ASSERT_TRUE(glow->Glowmat);
    EXPECT_NE(glow->Glowmat.get(), &resource) << "a copy, not the resource";
    EXPECT_EQ(glow->Glowmat->shader, engine::ShaderKind::GlowSweep);
    EXPECT_EQ(glow->Glowmat->GetVector("_ScreenBound"), engine::Vector4(0, 0, 0, 0));
    EXPECT_EQ(body->materials.size(), 2u);
    // Both renderers are checked against one Glowmat, so a change to that copy reaches them
    // together.
    EXPECT_EQ(roof->materials.back(), glow->Glowmat);
    building->SetActive(false);
    EXPECT_EQ(body->materials.size(), 1u);
    EXPECT_EQ(roof->materials.size(), 1u);
}

TEST_F(GlowLineTest, WithoutChildrenOnlyTheOwnRendererGlows) {
    building->AddComponent<GlowLine>();
    building->SetActive(true);
    EXPECT_EQ(body->materials.size(), 2u);
    EXPECT_EQ(roof->materials.size(), 1u);
}

// A sweep moves the stripe from (1, -1) to (-1, 1) over its duration across the first renderer's
// screen rectangle, then clears the rectangle.
TEST_F(GlowLineTest, ASweepCrossesTheScreenRectangleOnceAndEnds) {
    auto* glow = building->AddComponent<GlowLine>();
    glow->Duration = 0.5f;
    building->SetActive(true);
    glow->Glow();
    const engine::Vector4 rect = glow->Glowmat->GetVector("_ScreenBound");
    // x and y are the low and high edge of one axis, z and w of the other, as fractions of the
    // screen.
    EXPECT_LT(rect.x, 0.5f);
    EXPECT_GT(rect.y, 0.5f);
    EXPECT_LT(rect.z, 0.5f);
    EXPECT_GT(rect.w, 0.5f);
    EXPECT_EQ(rect, GlowLine::ScreenRect(body->bounds()));
    float lastX = glow->Glowmat->GetVector("_GlowTex_ST").z;
    // 15 frames are 0.25 s of 0.5 s, where a stripe going from 1 to -1 passes 0. One frame moves
    // it about 0.07, within the tolerance of 0.1.
    world.Step(15); // half the sweep
    const engine::Vector4 mid = glow->Glowmat->GetVector("_GlowTex_ST");
    EXPECT_LT(mid.z, lastX);
    EXPECT_NEAR(mid.z, 0.0f, 0.1f);
    EXPECT_NEAR(mid.w, 0.0f, 0.1f);
    // 35 frames in total, past the 30 the sweep needs.
    world.Step(20);
    EXPECT_EQ(glow->Glowmat->GetVector("_ScreenBound"), engine::Vector4(0, 0, 0, 0));
    EXPECT_NEAR(glow->Glowmat->GetVector("_GlowTex_ST").z, -1.0f, 1e-5f);
}

} // namespace
