// Draws the showcase (a lit room, animated figures, hit sparks and the screen's panels) off-screen
// and checks the picture: the crate's colour on the crate, the label's colour inside the label and
// only there, the sky around the building.

#include "content/scenes/ShowcaseScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using content::ShowcaseScene;
using engine::Color;
using engine::Vector3;

constexpr int kWidth = 270;
constexpr int kHeight = 480;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // top row first

    /// Pixel at x, y pixels from the bottom-left corner (screen points).
    Color At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the " << width << "x" << height
                          << " picture";
            return Color();
        }
        const size_t i =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return Color(rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1.0f);
    }
    Color At(Vector3 screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
};

float Distance(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

float Luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

/// Pixels within tolerance of a colour inside a screen rectangle.
int CountNear(const Picture& p, const engine::Rect& area, const Color& colour, float tolerance) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(area.yMin()));
         y < std::min(p.height, static_cast<int>(area.yMax())); ++y)
        for (int x = std::max(0, static_cast<int>(area.xMin()));
             x < std::min(p.width, static_cast<int>(area.xMax())); ++x) {
            if (Distance(p.At(x, y), colour) <= tolerance) ++n;
        }
    return n;
}

/// A test world with the showcase and a loop drawing it off-screen.
class Showcase : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LaunchOptions o;
        o.headless = true;
        o.screenshotPath = "unused.png"; // asks for drawing without a window
        o.width = kWidth;
        o.height = kHeight;
        loop_ = std::make_unique<engine::GameLoop>(o);
        const auto opened = loop_->Open(world_.runtime());
        ASSERT_TRUE(opened.ok()) << opened.error();
        scene_ = content::BuildShowcase();
    }
    void TearDown() override {
        loop_.reset();
        engine::Renderer::ui().Clear();
    }

    /// Runs frames of the given length and reads the last one back.
    Picture Capture(int frames = 1, float step = engine::GameLoop::kFixedStep) {
        for (int i = 0; i < frames; ++i)
            loop_->Frame(world_.runtime(), step);
        Picture p;
        EXPECT_TRUE(loop_->renderer()->ReadPixels(p.rgba, p.width, p.height));
        return p;
    }
    Vector3 Screen(Vector3 world) const { return scene_.camera->WorldToScreenPoint(world); }

    engine::testing::World world_;
    std::unique_ptr<engine::GameLoop> loop_;
    ShowcaseScene scene_;
};

TEST_F(Showcase, CrateLabelAndSkyAreDrawnWhereTheyAre) {
    Picture p = Capture(3);
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);

    // The lit crate keeps its orange on the face towards the camera, a little shaded.
    const engine::Bounds crate = scene_.crate->bounds();
    const Color onCrate = p.At(Screen(crate.center - Vector3(0, 0, crate.extents().z)));
    EXPECT_LT(Distance(onCrate, ShowcaseScene::kCrate), 0.2f)
        << onCrate.r << ", " << onCrate.g << ", " << onCrate.b;
    EXPECT_GT(onCrate.r, onCrate.g + 0.2f);
    EXPECT_GT(onCrate.g, onCrate.b + 0.2f);

    // The sky shows in the top corners and just above the roof's edge.
    EXPECT_LT(Distance(p.At(1, kHeight - 2), ShowcaseScene::kSky), 0.03f);
    EXPECT_LT(Distance(p.At(kWidth - 2, kHeight - 2), ShowcaseScene::kSky), 0.03f);
    EXPECT_LT(Distance(p.At(Screen({0.2f, 4.3f, -1.3f})), ShowcaseScene::kSky), 0.03f);

    // The label's yellow letters fill part of its rectangle.
    const engine::Rect label = engine::RectTransform::Of(scene_.label->gameObject())->screenRect();
    ASSERT_GT(label.width, 20);
    ASSERT_GT(label.height, 8);
    const int letters = CountNear(p, label, ShowcaseScene::kLabel, 0.1f);
    EXPECT_GT(letters, 40);
    EXPECT_LT(letters, static_cast<int>(label.width * label.height) / 2);

    // Without its text (the same moment drawn again) the rectangle holds no yellow, and nothing
    // changes outside it, its outline's reach aside: the letters were the text and only there.
    scene_.label->SetText("");
    const Picture blank = Capture(1, 0.0f);
    EXPECT_EQ(CountNear(blank, label, ShowcaseScene::kLabel, 0.1f), 0);
    const engine::Rect reach{label.x - 2, label.y - 2, label.width + 4, label.height + 4};
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Distance(p.At(x, y), blank.At(x, y)) > 1.5f / 255)
                ++(reach.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})
                       ? changedInside
                       : changedOutside);
    EXPECT_GE(changedInside, letters);
    EXPECT_EQ(changedOutside, 0);
}

TEST_F(Showcase, LandedPunchThrowsSparksThatLightThePicture) {
    ASSERT_EQ(scene_.burst->particleCount(), 0);
    int frames = 0;
    while (scene_.burst->particleCount() == 0 && frames < 120) {
        Capture();
        ++frames;
    }
    ASSERT_GT(scene_.burst->particleCount(), 0) << "no punch landed within two seconds";
    // The sparks start at the fighter's fist, in front of his body.
    const Vector3 at = scene_.burst->transform()->position();
    const Vector3 hands[] = {scene_.fighter.handL->position(), scene_.fighter.handR->position()};
    EXPECT_LT(std::min(glm::length(at - hands[0]), glm::length(at - hands[1])), 0.25f);
    EXPECT_GT(at.x, scene_.fighter.root->position().x + 0.2f);

    // Let them spread, then draw the same moment with and without them (frames of no time).
    Capture(6);
    const Picture lit = Capture(1, 0.0f);
    float before = 0;
    for (const engine::Particle& particle : scene_.burst->particles())
        before += Luminance(lit.At(Screen(scene_.burst->WorldPosition(particle))));
    const std::vector<engine::Particle> sparks = scene_.burst->particles();
    scene_.burst->Clear();
    const Picture dark = Capture(1, 0.0f);
    float after = 0;
    for (const engine::Particle& particle : sparks)
        after += Luminance(dark.At(Screen(scene_.burst->WorldPosition(particle))));
    const float count = static_cast<float>(sparks.size());
    EXPECT_GT(before / count, after / count + 0.08f);
}

TEST_F(Showcase, FiguresRunGuardAndPunch) {
    const engine::Quaternion runnerLegAtStart = scene_.runner.upperLegL->localRotation();
    const float runnerXAtStart = scene_.runner.root->position().x;
    const int attack = scene_.fighterAnimator->GetLayerIndex("Attack");
    const int flinch = scene_.brawlerAnimator->GetLayerIndex("HitReaction");
    ASSERT_GE(attack, 0);
    ASSERT_GE(flinch, 0);
    bool fighterPunched = false, bruiserPunched = false, brawlerFlinched = false;
    for (int i = 0; i < 150; ++i) {
        world_.Step();
        fighterPunched |= scene_.fighterAnimator->GetCurrentStateName(attack) == "Punch";
        bruiserPunched |= scene_.bruiserAnimator->GetCurrentStateName(attack) == "Punch";
        brawlerFlinched |= scene_.brawlerAnimator->GetCurrentStateName(flinch) == "TakeDamage";
    }
    EXPECT_EQ(scene_.runnerAnimator->GetCurrentStateName(0), "Run");
    EXPECT_EQ(scene_.fighterAnimator->GetCurrentStateName(0), "FightIdle");
    EXPECT_TRUE(fighterPunched);
    EXPECT_TRUE(bruiserPunched);
    EXPECT_TRUE(brawlerFlinched);
    // The runner's legs swing and he gets somewhere.
    const engine::Quaternion leg = scene_.runner.upperLegL->localRotation();
    EXPECT_LT(std::abs(glm::dot(leg, runnerLegAtStart)), 0.9999f);
    EXPECT_GT(std::abs(scene_.runner.root->position().x - runnerXAtStart), 1.0f);
}

} // namespace
