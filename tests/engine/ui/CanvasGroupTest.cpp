#include "tests/engine/ui/UITestSupport.h"

#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The alpha of every vertex drawn for the draw list of this frame, which must all be equal.
float DrawnAlpha(const DrawList2D& list) {
    float alpha = -1;
    for (const auto& batch : list.batches)
        for (const auto& v : batch.vertices) {
            if (alpha < 0) alpha = v.color.a;
            EXPECT_FLOAT_EQ(v.color.a, alpha);
        }
    return alpha;
}

} // namespace

// Group alphas multiply down the hierarchy (and with the graphic's own alpha); a group that
// ignores its parents starts afresh; a fully transparent subtree draws nothing.
TEST(CanvasGroupTest, AlphaMultipliesDownTheHierarchy) {
    uitest::ResetFrontEnd();
    engine::testing::World world;
    UISystem::drawWhenHeadless = true;
    Canvas* canvas = uitest::MakeCanvas();
    RectTransform* outer = uitest::MakeRect(canvas->transform(), "outer", {0, 0}, {400, 400});
    RectTransform* inner = uitest::MakeRect(outer->transform(), "inner", {0, 0}, {300, 300});
    Image* image = uitest::MakeImage(inner->transform(), "image", {0, 0}, {100, 100});
    image->color = Color(1, 0.5f, 0.25f, 0.8f);
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();

    struct Case {
        const char* name;
        float outerAlpha, innerAlpha;
        bool ignoreParents;
        float drawn; // -1: nothing drawn
    };
    const Case cases[] = {
        {"both opaque", 1, 1, false, 0.8f},
        {"halves multiply", 0.5f, 0.5f, false, 0.2f},
        {"inner ignores outer", 0.5f, 0.25f, true, 0.2f},
        {"outer hidden", 0, 1, false, -1},
        {"clamped above one", 3, 1, false, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outerGroup->SetAlpha(c.outerAlpha);
        innerGroup->SetAlpha(c.innerAlpha);
        innerGroup->ignoreParentGroups = c.ignoreParents;
        world.Step();
        EXPECT_NEAR(DrawnAlpha(UISystem::Instance().drawList()), c.drawn, 1e-5f);
    }
    // The colour channels are the image's own.
    outerGroup->SetAlpha(1);
    innerGroup->SetAlpha(1);
    world.Step();
    const auto& v = UISystem::Instance().drawList().batches.at(0).vertices.at(0);
    EXPECT_FLOAT_EQ(v.color.g, 0.5f);
    EXPECT_FLOAT_EQ(v.color.b, 0.25f);
    UISystem::drawWhenHeadless = false;
}
