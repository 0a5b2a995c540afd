// Draws the demo scene with OpenGL (off-screen through EGL, or in a window under Xvfb) and checks
// the picture for what must be on it.

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/GLProgram.h"
#include "engine/testing/World.h"
#include "tests/engine/render/DemoScene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stb_image.h>

namespace {

using engine::Color;
using engine::Vector3;

constexpr int kWidth = 270;
constexpr int kHeight = 480;

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // top row first

    /// Pixel at x from the left and y from the top.
    Color At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the " << width << "x" << height
                          << " image";
            return Color();
        }
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return Color(rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f);
    }
    /// Pixel under a screen point (pixels from the bottom-left corner).
    Color AtScreen(Vector3 p) const { return At(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y)); }
};

float Luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance) {
    float d = std::max(
        {std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not within "
           << tolerance << " of (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

/// A test world with the demo scene and a loop drawing it.
class Drawing {
public:
    explicit Drawing(engine::LaunchOptions options = Offscreen())
        : scene_(demo::Build()), loop_(std::move(options)) {
        const auto opened = loop_.Open(world_.runtime());
        opened_ = opened.ok();
        error_ = opened.error();
    }
    ~Drawing() { engine::Renderer::ui().Clear(); }

    static engine::LaunchOptions Offscreen() {
        engine::LaunchOptions o;
        o.headless = true;
        o.screenshotPath = "unused.png"; // asks for drawing without a window
        o.width = kWidth;
        o.height = kHeight;
        return o;
    }

    bool opened() const { return opened_; }
    const std::string& error() const { return error_; }
    demo::DemoScene& scene() { return scene_; }
    engine::GameLoop& loop() { return loop_; }
    engine::testing::World& world() { return world_; }

    /// Runs frames and reads the last one back.
    Image Capture(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            loop_.Frame(world_.runtime(), engine::GameLoop::kFixedStep);
        Image img;
        EXPECT_TRUE(loop_.renderer()->ReadPixels(img.rgba, img.width, img.height));
        return img;
    }
    Vector3 Screen(Vector3 world) const { return scene_.camera->WorldToScreenPoint(world); }

private:
    engine::testing::World world_; // first in, last out: the loop leaves the engine before it goes
    demo::DemoScene scene_;
    engine::GameLoop loop_;
    bool opened_ = false;
    std::string error_;
};

#define ASSERT_OPENED(d) ASSERT_TRUE((d).opened()) << (d).error()

TEST(RenderGLTest, ScreenshotShowsEverythingOfTheDemoScene) {
    const std::string path = (std::filesystem::temp_directory_path() / "hb-render-demo.png").string();
    std::filesystem::remove(path);
    engine::LaunchOptions options = Drawing::Offscreen();
    options.screenshotPath = path;
    options.frames = 3;
    Drawing d(options);
    ASSERT_OPENED(d);
    // Put the burst in the sky, where its added glow shows.
    d.scene().burst->transform()->SetPosition(Vector3(1.5f, 6.0f, -0.5f));
    ASSERT_EQ(d.loop().Run(d.world().runtime()), 0);

    Image img;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
    ASSERT_NE(data, nullptr) << "no PNG at " << path;
    img.rgba.assign(data, data + static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    stbi_image_free(data);
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    const demo::DemoScene& s = d.scene();

    // The sky fills the top corners.
    EXPECT_TRUE(Near(img.At(1, 1), demo::DemoScene::kSky, 0.03f));
    EXPECT_TRUE(Near(img.At(kWidth - 2, 1), demo::DemoScene::kSky, 0.03f));

    // Lit shapes keep their hue: the crate is red, the fighter blue.
    Color crate = img.AtScreen(d.Screen(s.redBox->transform()->position()));
    EXPECT_GT(crate.r, 0.6f);
    EXPECT_LT(crate.g, 0.35f);
    EXPECT_LT(crate.b, 0.35f);
    Color fighter = img.AtScreen(d.Screen(Vector3(0, 1.0f, -0.4f)));
    EXPECT_GT(fighter.b, 0.7f);
    EXPECT_GT(fighter.b, fighter.r + 0.3f);

    // The UI panel is drawn as given, unlit, at the bottom left (rows flipped from GL's order).
    Vector3 panel((s.uiX0 + s.uiX1) * 0.5f, (s.uiY0 + s.uiY1) * 0.5f, 0);
    EXPECT_TRUE(Near(img.AtScreen(panel), s.uiColor, 2.5f / 255));
    EXPECT_FALSE(Near(img.AtScreen(Vector3(panel.x, kHeight - 1 - panel.y, 0)), s.uiColor, 0.1f));

    // The rope is yellow across the wall.
    Color rope = img.AtScreen(d.Screen(s.rope->GetPosition(5)));
    EXPECT_TRUE(Near(rope, demo::DemoScene::kRope, 0.12f));

    // The particles show orange against the sky around their emitter.
    Color glow = img.AtScreen(d.Screen(s.burst->transform()->position()));
    EXPECT_GT(glow.r, demo::DemoScene::kSky.r + 0.25f);

    // The floor number shows white letters with a dark outline around the label's origin.
    Vector3 label = d.Screen(s.label->transform()->position());
    int white = 0, dark = 0;
    for (int dy = -16; dy <= 16; ++dy)
        for (int dx = -16; dx <= 16; ++dx) {
            Vector3 p = label + Vector3(dx, dy, 0);
            if (p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= kHeight) continue;
            Color c = img.AtScreen(p);
            if (c.r > 0.93f && c.g > 0.93f && c.b > 0.93f) ++white;
            if (Luminance(c) < 0.25f) ++dark;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(dark, 20);
}

TEST(RenderGLTest, FadingCoverBlendsOverWhatIsBehindIt) {
    Drawing d;
    ASSERT_OPENED(d);
    const Vector3 behind = d.Screen(d.scene().enemy->transform()->position());
    auto enemyWith = [&](float alpha) {
        d.scene().cover->material()->color.a = alpha;
        return d.Capture().AtScreen(behind);
    };
    Color hidden = enemyWith(1.0f), half = enemyWith(0.5f), open = enemyWith(0.0f);
    // Fully there, the cover hides the green body; gone, the body shows; between, the two mix.
    EXPECT_GT(hidden.b, hidden.g);
    EXPECT_GT(open.g, open.b + 0.2f);
    EXPECT_GT(open.g, open.r + 0.2f);
    for (auto [h, m, o] :
         {std::tuple{hidden.r, half.r, open.r}, {hidden.g, half.g, open.g}, {hidden.b, half.b, open.b}}) {
        EXPECT_GT(m, std::min(h, o) + 0.03f);
        EXPECT_LT(m, std::max(h, o) - 0.03f);
    }
}

TEST(RenderGLTest, BlendedSurfacesAreDrawnBackToFrontWhateverTheirOrder) {
    Drawing d;
    ASSERT_OPENED(d);
    d.scene().burst->Stop(true);
    // A red pane between the cover and the enemy: both blend over the same pixels.
    auto* pane = demo::AddShape("Pane", engine::PrimitiveMesh::Box, Vector3(2.4f, 1.3f, -0.6f),
                                Vector3(2, 2, 0.1f), Color(0.95f, 0.2f, 0.2f, 0.6f));
    const Vector3 p = d.Screen(Vector3(2.4f, 1.3f, -1.1f));
    Image coverLast = d.Capture();
    // Re-enabling moves the cover to the end of the draw list: the picture must not change.
    engine::MeshRenderer* cover = d.scene().cover;
    cover->SetEnabled(false);
    cover->SetEnabled(true);
    Image coverFirst = d.Capture();
    pane->SetEnabled(false);
    pane->SetEnabled(true);
    Image paneFirst = d.Capture();
    EXPECT_TRUE(Near(coverFirst.AtScreen(p), coverLast.AtScreen(p), 1.0f / 255));
    EXPECT_TRUE(Near(paneFirst.AtScreen(p), coverLast.AtScreen(p), 1.0f / 255));
    // And the nearer, bluish cover is on top of the red pane.
    Color c = coverLast.AtScreen(p);
    EXPECT_GT(c.b, c.g);
}

TEST(RenderGLTest, OverlaySlotGlowsOverTheBodyAndAddsNothingWhenClear) {
    Drawing d;
    ASSERT_OPENED(d);
    d.scene().cover->material()->color.a = 0;
    d.scene().burst->Stop(true); // particles move between frames; keep the frames comparable
    engine::MeshRenderer* enemy = d.scene().enemy;
    // A point near the enemy's silhouette, where the rim glow is strongest.
    const Vector3 edge = d.Screen(enemy->transform()->position() + Vector3(0.33f, 0, -0.2f));
    const Vector3 middle = d.Screen(enemy->transform()->position() + Vector3(0, 0, -0.4f));
    auto flash = enemy->materials[1];

    Image flashing = d.Capture();
    flash->color.a = 0;
    Image clear = d.Capture();
    enemy->RemoveMaterial(flash.get());
    Image plain = d.Capture();

    EXPECT_GT(Luminance(flashing.AtScreen(edge)), Luminance(plain.AtScreen(edge)) + 0.15f);
    EXPECT_GT(Luminance(flashing.AtScreen(middle)), Luminance(plain.AtScreen(middle)) + 0.05f);
    EXPECT_EQ(clear.rgba, plain.rgba);
}

TEST(RenderGLTest, ShapesReachingIntoViewFromOutsideAreDrawn) {
    Drawing d;
    ASSERT_OPENED(d);
    d.scene().burst->Stop(true);
    // Each shape's centre lies outside the view (beside it, above it, behind the camera); a part of
    // it reaches in, and that part must show.
    struct Case {
        const char* name;
        engine::PrimitiveMesh mesh;
        Vector3 centre, size, seen;
    };
    const Case cases[] = {
        {"bar from the right", engine::PrimitiveMesh::Box, Vector3(10, 3, -1), Vector3(14, 0.3f, 0.3f),
         Vector3(3.6f, 3, -1.15f)},
        {"pillar from above", engine::PrimitiveMesh::Capsule, Vector3(-3, 15, -1), Vector3(0.5f, 26, 0.5f),
         Vector3(-3, 3.5f, -1.25f)},
        {"slab from behind the camera", engine::PrimitiveMesh::Box, Vector3(0, 1, -25),
         Vector3(1.5f, 0.3f, 30), Vector3(0, 1.15f, -12)},
    };
    const Color magenta(1.0f, 0.1f, 1.0f, 1.0f);
    auto isMagenta = [](const Color& c) { return c.r > c.g + 0.3f && c.b > c.g + 0.3f; };
    for (const Case& c : cases) {
        const Vector3 seen = d.Screen(c.seen);
        ASSERT_GE(seen.z, 0.0f) << c.name;
        const Color without = d.Capture().AtScreen(seen);
        EXPECT_FALSE(isMagenta(without)) << c.name << ": the scene is already magenta there";
        engine::MeshRenderer* shape = demo::AddShape(c.name, c.mesh, c.centre, c.size, magenta);
        const Color with = d.Capture().AtScreen(seen);
        EXPECT_TRUE(isMagenta(with)) << c.name << ": (" << with.r << ", " << with.g << ", " << with.b
                                     << ") where the shape reaches into view";
        shape->SetEnabled(false);
    }
}

TEST(RenderGLTest, CameraNoiseShakesThePictureOnlyWithGain) {
    Drawing d;
    ASSERT_OPENED(d);
    d.scene().burst->Stop(true); // particles move between frames; keep the frames comparable
    Image still = d.Capture();
    auto* noise = d.scene().camera->gameObject()->AddComponent<engine::CameraNoise>();
    noise->amplitudeGain = 0;
    Image resting = d.Capture(3);
    noise->amplitudeGain = 1;
    Image shaking = d.Capture(3);
    EXPECT_EQ(resting.rgba, still.rgba);
    EXPECT_NE(shaking.rgba, still.rgba);
}

TEST(RenderGLTest, FrameThatChangesNothingIsNotDrawnAgainAndAnyChangeIsDrawn) {
    Drawing d;
    ASSERT_OPENED(d);
    d.scene().burst->Stop(true); // live particles move every frame
    Image first = d.Capture(2);
    engine::Renderer* r = d.loop().renderer();
    const long long drawn = r->framesRendered();
    Image again = d.Capture(5);
    EXPECT_EQ(r->framesRendered(), drawn) << "nothing changed, nothing drawn";
    EXPECT_FALSE(r->sceneChanged());
    EXPECT_EQ(again.rgba, first.rgba) << "the kept picture is still read back";

    // A moved crate is drawn at once, and moving it back draws the first picture again.
    engine::Transform* crate = d.scene().redBox->transform();
    const Vector3 home = crate->position();
    crate->SetPosition(home + Vector3(0.5f, 0, 0));
    Image moved = d.Capture();
    EXPECT_EQ(r->framesRendered(), drawn + 1);
    EXPECT_TRUE(r->sceneChanged());
    EXPECT_NE(moved.rgba, first.rgba);
    crate->SetPosition(home);
    EXPECT_EQ(d.Capture().rgba, first.rgba);

    // A change to the UI alone is drawn too, with the scene counted as still.
    engine::Renderer::ui().batches.back().vertices[0].color = Color(0, 1, 0, 1);
    Image tinted = d.Capture();
    EXPECT_EQ(r->framesRendered(), drawn + 3);
    EXPECT_FALSE(r->sceneChanged());
    EXPECT_NE(tinted.rgba, first.rgba);
}

// Two dark veils over the whole screen under the demo's UI: a UI that draws this much is laid over
// a moving scene from a layer of its own.
void AddVeils() {
    auto& v = engine::Renderer::ui().batches[0].vertices;
    const auto w = static_cast<float>(kWidth), h = static_cast<float>(kHeight);
    const Color c(0, 0, 0, 0.25f);
    const std::vector<engine::Vertex2D> veil = {{{0, 0}, {0, 0}, c}, {{w, 0}, {1, 0}, c},
                                                {{w, h}, {1, 1}, c}, {{0, 0}, {0, 0}, c},
                                                {{w, h}, {1, 1}, c}, {{0, h}, {0, 1}, c}};
    for (int i = 0; i < 2; ++i)
        v.insert(v.begin(), veil.begin(), veil.end());
}

TEST(RenderGLTest, UiBlendsOverTheSceneWhereClearAndHidesItWhereOpaque) {
    for (bool veiled : {false, true}) {
        SCOPED_TRACE(veiled ? "laid over from the UI's layer" : "drawn straight over the scene");
        Drawing d;
        ASSERT_OPENED(d);
        d.scene().burst->Stop(true); // live particles move every frame
        const demo::DemoScene& s = d.scene();
        if (veiled) AddVeils();
        d.Capture(2);
        // The scene moves under the UI: the frame is drawn whole, the UI as it stands.
        d.scene().redBox->transform()->SetPosition(d.scene().redBox->transform()->position() +
                                                   Vector3(0, 0.3f, 0));
        const Image withUi = d.Capture();
        // The scene alone, with no UI at all.
        engine::Renderer::ui().Clear();
        const Image sceneAlone = d.Capture();
        // Pixels from the top: the middle of the half-white bar and of the opaque panel.
        const int barX = static_cast<int>(s.uiX1 + 34), panelX = static_cast<int>((s.uiX0 + s.uiX1) / 2);
        const int y = kHeight - 1 - static_cast<int>((s.uiY0 + s.uiY1) / 2);
        const float veil = veiled ? 0.75f * 0.75f : 1.0f; // what the two veils let through
        const Color behind = sceneAlone.At(barX, y) * veil;
        const Color blended(0.5f + 0.5f * behind.r, 0.5f + 0.5f * behind.g, 0.5f + 0.5f * behind.b, 1);
        EXPECT_TRUE(Near(withUi.At(barX, y), blended, 2.5f / 255));
        EXPECT_TRUE(Near(withUi.At(panelX, y), s.uiColor, 2.5f / 255));
        EXPECT_FALSE(Near(sceneAlone.At(panelX, y), s.uiColor, 0.1f)) << "the panel hides a different scene";
    }
}

TEST(RenderGLTest, RedrawingOnlyWhereTheUiChangedGivesTheWholeFramesPicture) {
    using Vertices = std::vector<engine::Vertex2D>;
    // The demo's UI is one batch: the panel's two triangles (corners 0-5), then the bar's (6-11).
    auto square = [](float x0, float y0, float size, Color c) {
        const float x1 = x0 + size, y1 = y0 + size;
        return Vertices{{{x0, y0}, {0, 0}, c}, {{x1, y0}, {1, 0}, c}, {{x1, y1}, {1, 1}, c},
                        {{x0, y0}, {0, 0}, c}, {{x1, y1}, {1, 1}, c}, {{x0, y1}, {0, 1}, c}};
    };
    struct Case {
        const char* what;
        std::function<void(Vertices&)> change;
        size_t rects;
    };
    const Case cases[] = {
        {"the bar moved up over the scene: where it was and where it is",
         [](Vertices& v) {
             for (size_t i = 6; i < 12; ++i)
                 v[i].position += engine::Vector2(30, 150);
         },
         2},
        {"one corner of the panel recoloured", [](Vertices& v) { v[0].color = Color(0, 1, 0, 1); }, 1},
        {"the bar taken away", [](Vertices& v) { v.resize(6); }, 1},
        {"a square added between the two",
         [&](Vertices& v) {
             const Vertices s = square(120, 300, 20, Color(0.2f, 0.9f, 0.9f, 0.8f));
             v.insert(v.begin() + 6, s.begin(), s.end());
         },
         1},
        {"the panel faded out",
         [](Vertices& v) {
             for (size_t i = 0; i < 6; ++i)
                 v[i].color.a = 0;
         },
         1},
        {"the panel recoloured and the bar moved far up",
         [](Vertices& v) {
             for (size_t i = 0; i < 6; ++i)
                 v[i].color = Color(0.1f, 0.3f, 0.9f, 1);
             for (size_t i = 6; i < 12; ++i)
                 v[i].position += engine::Vector2(60, 300);
         },
         2},
    };
    Drawing d;
    ASSERT_OPENED(d);
    d.scene().burst->Stop(true); // live particles move every frame
    engine::Renderer* r = d.loop().renderer();
    engine::Transform* crate = d.scene().redBox->transform();
    const Vector3 home = crate->position();
    const engine::PixelRect whole{0, 0, kWidth, kHeight};
    for (const bool veiled : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(veiled ? "laid over from the UI's layer" : "drawn straight over the scene");
            demo::FillUi(d.scene());
            if (veiled) AddVeils();
            crate->SetPosition(home + Vector3(0.2f, 0, 0)); // a whole frame first
            d.Capture();
            crate->SetPosition(home);
            d.Capture();
            ASSERT_EQ(r->lastRedrawn(), std::vector<engine::PixelRect>{whole});

            Vertices& all = engine::Renderer::ui().batches[0].vertices;
            const size_t veils = veiled ? 12 : 0; // the demo's own corners come after the veils
            Vertices own(all.begin() + static_cast<std::ptrdiff_t>(veils), all.end());
            c.change(own);
            all.resize(veils);
            all.insert(all.end(), own.begin(), own.end());
            const long long drawn = r->framesRendered();
            const Image partial = d.Capture();
            ASSERT_EQ(r->framesRendered(), drawn + 1);
            ASSERT_EQ(r->lastRedrawn().size(), c.rects);
            for (const engine::PixelRect& p : r->lastRedrawn())
                EXPECT_LT(p.area(), whole.area() / 4) << "only a small part is drawn again";

            // The same UI over the same scene, drawn whole.
            crate->SetPosition(home + Vector3(0.2f, 0, 0));
            d.Capture();
            crate->SetPosition(home);
            const Image full = d.Capture();
            ASSERT_EQ(r->lastRedrawn(), std::vector<engine::PixelRect>{whole});
            EXPECT_EQ(partial.rgba, full.rgba);
        }
}

TEST(RenderGLTest, FrameFollowsTheScreenSize) {
    Drawing d;
    ASSERT_OPENED(d);
    Image before = d.Capture();
    EXPECT_EQ(before.width, kWidth);
    engine::Screen::SetSize(200, 150); // as a resized window does
    Image after = d.Capture();
    ASSERT_EQ(after.width, 200);
    ASSERT_EQ(after.height, 150);
    EXPECT_TRUE(Near(after.At(1, 1), demo::DemoScene::kSky, 0.05f));
    // The crate is still found where the camera now projects it.
    Color crate = after.AtScreen(d.Screen(d.scene().redBox->transform()->position()));
    EXPECT_GT(crate.r, 0.6f);
    EXPECT_LT(crate.g, 0.35f);
    engine::Screen::SetSize(kWidth, kHeight);
}

TEST(RenderGLTest, MissingFontIsReportedOnceAndTheRestIsDrawn) {
    engine::Debug::Capture log;
    Drawing d;
    ASSERT_OPENED(d);
    d.scene().label->font = "NoSuchFont.ttf";
    Image img = d.Capture(3);
    EXPECT_EQ(log.Count("NoSuchFont.ttf"), 1);
    Color crate = img.AtScreen(d.Screen(d.scene().redBox->transform()->position()));
    EXPECT_GT(crate.r, 0.6f);
}

TEST(RenderGLTest, BrokenShaderIsReportedByNameAndStage) {
    Drawing d;
    ASSERT_OPENED(d);
    engine::GLProgram program;
    const char* vs =
        "layout(location = 0) in vec3 aPosition;\nvoid main() { gl_Position = vec4(aPosition, 1.0); }\n";
    const char* broken = "out vec4 fragColor;\nvoid main() { fragColor = vec4(undefinedThing, 1.0); }\n";
    const auto built =
        program.Build("glow", engine::ShaderHeader(d.loop().renderer()->isOpenGLES()), vs, broken);
    EXPECT_FALSE(built.ok());
    const std::string& error = built.error();
    EXPECT_NE(error.find("'glow'"), std::string::npos) << error;
    EXPECT_NE(error.find("fragment"), std::string::npos) << error;
    EXPECT_NE(error.find("undefinedThing"), std::string::npos) << error;
}

Image CaptureFresh(engine::LaunchOptions options, bool* gles = nullptr) {
    Drawing d(std::move(options));
    EXPECT_TRUE(d.opened()) << d.error();
    if (!d.opened()) return {};
    if (gles) *gles = d.loop().renderer()->isOpenGLES();
    return d.Capture(3);
}

TEST(RenderGLTest, WindowUnderXvfbAndOffscreenDrawTheSamePixels) {
    if (!engine::HasDisplay()) GTEST_SKIP() << "no display to open a window on";
    engine::LaunchOptions windowed = Drawing::Offscreen();
    windowed.headless = false;
    Image offscreen = CaptureFresh(Drawing::Offscreen());
    Image window = CaptureFresh(windowed);
    ASSERT_EQ(window.width, offscreen.width);
    ASSERT_EQ(window.height, offscreen.height);
    EXPECT_TRUE(window.rgba == offscreen.rgba);
}

TEST(RenderGLTest, OpenGLESContextDrawsTheSameScene) {
    engine::LaunchOptions es = Drawing::Offscreen();
    es.openGLES = true;
    bool gles = false;
    Image core = CaptureFresh(Drawing::Offscreen());
    Image mobile = CaptureFresh(es, &gles);
    ASSERT_TRUE(gles);
    ASSERT_EQ(mobile.rgba.size(), core.rgba.size());
    size_t off = 0;
    for (size_t i = 0; i < core.rgba.size(); ++i)
        if (std::abs(int(core.rgba[i]) - int(mobile.rgba[i])) > 8) ++off;
    EXPECT_LT(off, core.rgba.size() / 200);
}

} // namespace
