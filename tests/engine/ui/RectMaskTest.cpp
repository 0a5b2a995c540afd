#include "tests/engine/ui/UITestSupport.h"

#include "engine/testing/World.h"
#include "engine/ui/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

// A RectMask2D clips what is drawn below it to its rectangle (texture coordinates follow the cut)
// and the pointer cannot hit the part outside.
TEST(RectMaskTest, MaskClipsDrawingAndHits) {
    uitest::ResetFrontEnd();
    engine::testing::World world;
    UISystem::drawWhenHeadless = true;
    Canvas* canvas = uitest::MakeCanvas();
    RectTransform* window = uitest::MakeRect(canvas->transform(), "window", {0, 0}, {200, 200});
    window->gameObject()->AddComponent<RectMask2D>();
    // Half of the image sticks out to the right of the window.
    Image* image = uitest::MakeImage(window->transform(), "image", {100, 0}, {200, 100});
    world.Step();

    float minX = 1e9f, maxX = -1e9f, minU = 1e9f, maxU = -1e9f;
    for (const auto& b : UISystem::Instance().drawList().batches)
        for (const auto& v : b.vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minU = std::min(minU, v.uv.x);
            maxU = std::max(maxU, v.uv.x);
        }
    EXPECT_FLOAT_EQ(minX, 540.0f); // the image's left edge
    EXPECT_FLOAT_EQ(maxX, 640.0f); // cut at the window's right edge
    const Sprite* white = SpriteLibrary::White();
    EXPECT_NEAR((maxU - minU),
                0.5f * static_cast<float>(white->width) / static_cast<float>(white->texture->width),
                1e-6f); // half the texture used

    EXPECT_EQ(EventSystem::Raycast(uitest::Screen({50, 0})), image->gameObject());
    EXPECT_EQ(EventSystem::Raycast(uitest::Screen({150, 0})), nullptr);
    UISystem::drawWhenHeadless = false;
}
