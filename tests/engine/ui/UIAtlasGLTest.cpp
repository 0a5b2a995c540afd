// The UI atlas on a real renderer: pages are painted on their first upload and then hold no pixels
// on the CPU; a sprite added after that still reaches the screen.

#include "engine/platform/GameLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/Renderer.h"
#include "engine/testing/World.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpritePainter.h"
#include "tests/engine/ui/UITestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

// A sprite painted all in one colour.
const engine::Sprite* Solid(const std::string& name, unsigned rgb) {
    return engine::SpriteLibrary::AddDrawing(name, {32, 32}, [rgb](engine::paint::Picture& p) {
        p.Fill(engine::paint::Box({16, 16}, {16, 16}, 0), engine::paint::Hex(rgb));
    });
}

// Red, green and blue of the pixel at a canvas point (the canvas centre is the screen's; the canvas
// is 1080 units wide whatever the screen).
std::vector<int> At(const std::vector<std::uint8_t>& rgba, engine::Vector2 local) {
    const float scale = static_cast<float>(kWidth) / 1080.0f;
    const int x = kWidth / 2 + static_cast<int>(local.x * scale);
    const int y = kHeight / 2 - static_cast<int>(local.y * scale); // rows from the top
    const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

} // namespace

TEST(UIAtlas, PagesAreUploadedOnceAndLaterSpritesStillShow) {
    engine::testing::World world;
    engine::LaunchOptions options;
    options.headless = true;
    options.screenshotPath = "unused.png"; // draws off-screen
    options.width = kWidth;
    options.height = kHeight;
    engine::GameLoop loop(options);
    std::string error;
    ASSERT_TRUE(loop.Open(world.runtime(), error)) << error;
    engine::UISystem::Install();

    engine::Canvas* canvas = uitest::MakeCanvas("AtlasCanvas");
    const engine::Sprite* red = Solid("atlas_gl_test_red", 0xFF0000);
    ASSERT_NE(red, nullptr);
    uitest::MakeImage(canvas->transform(), "Red", {-200, 0}, {240, 240})->sprite = red;
    auto frame = [&] {
        // The renderer draws the UI the system listed the frame before.
        for (int i = 0; i < 2; ++i)
            loop.Frame(world.runtime(), engine::GameLoop::kFixedStep);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(loop.renderer()->ReadPixels(rgba, w, h));
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        return rgba;
    };
    const auto first = frame();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(At(first, {-200, 0}), (std::vector<int>{255, 0, 0}));
    EXPECT_TRUE(red->texture->rgba.empty()) << "the page's pixels are freed once uploaded";

    const engine::Sprite* blue = Solid("atlas_gl_test_blue", 0x0000FF);
    ASSERT_NE(blue, nullptr);
    ASSERT_EQ(blue->texture, red->texture) << "the same page, updated in place";
    uitest::MakeImage(canvas->transform(), "Blue", {200, 0}, {240, 240})->sprite = blue;
    const auto second = frame();
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(At(second, {200, 0}), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(At(second, {-200, 0}), (std::vector<int>{255, 0, 0}));
    EXPECT_TRUE(blue->texture->rgba.empty());
    EXPECT_TRUE(blue->texture->patches.empty()) << "the patch went up";
    engine::Renderer::ui().Clear();
}
