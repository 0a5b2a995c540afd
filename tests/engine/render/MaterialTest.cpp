/*
 * Covers how materials are copied, held by renderers, addressed by property name and classed as
 * blended, plus the bounds a renderer derives from its shape and transform. The common thread is
 * ownership: colours and numbers belong to one material, while textures and overlay materials are
 * shared through pointers.
 */
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Material;

TEST(MaterialTest, CopiesAreIndependentButShareTheirImages) {
    auto texture = std::make_shared<engine::Texture>(2, 2);
    Material original(Color(1, 0, 0, 1));
    original.mainTexture = texture;
    original.SetColor("_FresnelColor", Color(1, 1, 1, 1));
    original.SetFloat("_FresnelPower", 2);

    auto copy = original.Clone();
    copy->color.a = 0;
    copy->SetColor("_FresnelColor", Color(0, 1, 0, 1));
    copy->SetFloat("_FresnelPower", 5);
    EXPECT_EQ(original.color, Color(1, 0, 0, 1));
    EXPECT_EQ(original.GetColor("_FresnelColor"), Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(original.GetFloat("_FresnelPower"), 2);
    // Comparing the shared pointers proves that both materials use the same texture object, not an
    // equal one.
    EXPECT_EQ(copy->mainTexture, texture);
}

TEST(MaterialTest, RenderersOwnTheirSlotsAndOverlaysAreExtraSlots) {
    engine::testing::World world;
    auto* a = world.Create("A")->AddComponent<engine::MeshRenderer>();
    auto* b = world.Create("B")->AddComponent<engine::MeshRenderer>();
    EXPECT_NE(a->material(), b->material());
    Material shared(Color(0, 0, 1, 1));
    a->SetMaterial(shared);
    // Both renderers get the same material, yet recolouring it through one must leave the other
    // blue, so SetMaterial has to store a copy.
    b->SetMaterial(shared);
    a->material()->color = Color(1, 1, 0, 1);
    EXPECT_EQ(b->material()->color, Color(0, 0, 1, 1));

    auto flash = std::make_shared<Material>();
    flash->shader = engine::ShaderKind::Fresnel;
    // Unlike SetMaterial, this slot keeps the identity of the object passed in, which is why it
    // can be removed by its address. A second removal finds nothing and returns false.
    a->AddMaterial(flash);
    ASSERT_EQ(a->materials.size(), 2u);
    EXPECT_TRUE(a->RemoveMaterial(flash.get()));
    EXPECT_FALSE(a->RemoveMaterial(flash.get()));
    EXPECT_EQ(a->materials.size(), 1u);
}

TEST(MaterialTest, NamedMainAndEmissionColoursAreTheFields) {
    Material m;
    m.SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 0.25f));
    m.SetColor("_EmissionColor", Color(0, 1, 0, 1));
    EXPECT_EQ(m.color, Color(0.5f, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(m.emission, Color(0, 1, 0, 1));
    // A colour never set reads as transparent black, and a number never set as the default given
    // by the caller.
    EXPECT_EQ(m.GetColor("_Unset"), Color(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(m.GetFloat("_Unset", 3), 3);
}

TEST(MaterialTest, BlendingFollowsAlphaUnlessTheModeIsFixed) {
    struct Case {
        engine::RenderMode mode;
        engine::ShaderKind shader;
        float alpha;
        bool blended;
    };
    using engine::RenderMode;
    using engine::ShaderKind;
    // Under Auto, alpha below 1 or the Fresnel shader is enough to blend. The fixed modes override
    // alpha both ways: Opaque stays solid at 0.2, Transparent blends at 1.
    const Case cases[] = {
        {RenderMode::Auto, ShaderKind::Lit, 1.0f, false},
        {RenderMode::Auto, ShaderKind::Lit, 0.5f, true},
        {RenderMode::Auto, ShaderKind::Fresnel, 1.0f, true},
        {RenderMode::Opaque, ShaderKind::Lit, 0.2f, false},
        {RenderMode::Transparent, ShaderKind::Lit, 1.0f, true},
        {RenderMode::Additive, ShaderKind::Unlit, 1.0f, true},
    };
    for (const Case& c : cases) {
        Material m(Color(1, 1, 1, c.alpha));
        m.renderMode = c.mode;
        m.shader = c.shader;
        EXPECT_EQ(m.IsBlended(), c.blended)
            << static_cast<int>(c.mode) << " " << static_cast<int>(c.shader) << " " << c.alpha;
    }
}

TEST(MaterialTest, RendererBoundsCoverTheScaledTurnedShape) {
    engine::testing::World world;
    auto* go = world.Create("Cover");
    go->transform()->SetPosition(engine::Vector3(1, 2, 3));
    go->transform()->SetLocalScale(engine::Vector3(2, 1, 1));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->size = engine::Vector3(1, 2, 4);
    r->center = engine::Vector3(0, 1, 0);
    engine::Bounds b = r->bounds();
    // The local centre is scaled before the position is added: (0, 1, 0) times (2, 1, 1) plus (1,
    // 2, 3) is (1, 3, 3). The size (1, 2, 4) doubles in x only.
    EXPECT_EQ(b.center, engine::Vector3(1, 3, 3));
    EXPECT_EQ(b.size, engine::Vector3(2, 2, 4));
}

} // namespace
