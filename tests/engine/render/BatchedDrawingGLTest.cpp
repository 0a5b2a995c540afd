// The batched drawing (instanced draws per mesh and material, round shapes only as detailed as their
// size on screen needs) against the plain one (every mesh slot drawn on its own at full detail, in
// the order the renderers came alive): the same frozen moment, drawn both ways, must give the same
// picture, all but a thousandth of the pixels within 2/255 on every channel.

#include "content/scenes/ShowcaseScene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

#include "tests/support/OffscreenGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using testing_support::Frame;

struct Difference {
    int pixels = 0; // pixels with a channel off by more than 2/255
    int worst = 0;  // the largest channel difference
};

Difference Compare(const Frame& a, const Frame& b) {
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            int off = 0;
            for (int c = 0; c < 3; ++c)
                off = std::max(off, std::abs(a.At(x, y, c) - b.At(x, y, c)));
            d.worst = std::max(d.worst, off);
            d.pixels += off > 2 ? 1 : 0;
        }
    return d;
}

struct BatchedDrawing : testing_support::OffscreenGame {
    BatchedDrawing() : OffscreenGame(7) {}

    // Draws the current moment batched and plain (time stands still in between) and compares them;
    // the two pictures are kept in the temp folder under the given name when they differ.
    void ExpectSamePictureBothWays(const std::string& name) {
        engine::Time::timeScale = 0;
        Frames(2); // anything that settles on a frame of no time has settled
        engine::Renderer* renderer = loop->renderer();
        ASSERT_NE(renderer, nullptr);
        ASSERT_TRUE(renderer->batching());
        const Frame batched = Capture();
        renderer->SetBatching(false);
        const Frame plain = Capture();
        renderer->SetBatching(true);
        ASSERT_EQ(batched.width, testing_support::kPhoneWidth);
        ASSERT_EQ(plain.height, batched.height);
        const Difference d = Compare(batched, plain);
        const int allowed = batched.width * batched.height / 1000;
        EXPECT_LE(d.pixels, allowed) << name << ": " << d.pixels
                                     << " pixels differ by more than 2/255 (worst " << d.worst
                                     << "/255); the frames are kept as " << name
                                     << "-batched.png and -plain.png in the temp folder";
        if (d.pixels > allowed) {
            std::string ignored;
            const auto dir = std::filesystem::temp_directory_path();
            renderer->SaveScreenshot((dir / (name + "-plain.png")).string(), ignored);
            renderer->SetBatching(true);
            Frames(1);
            renderer->SaveScreenshot((dir / (name + "-batched.png")).string(), ignored);
        }
        // The batched frame is the one kept being drawn.
        EXPECT_EQ(Compare(batched, Capture()).pixels, 0);
    }
};

TEST_F(BatchedDrawing, ShowcaseLooksTheSameAsDrawnPlainly) {
    ASSERT_TRUE(opened) << error;
    content::BuildShowcase();
    Frames(90); // figures mid-move, sparks in the air
    ExpectSamePictureBothWays("hb-batched-showcase");
}

TEST_F(BatchedDrawing, MidFightFrameLooksTheSameAsDrawnPlainly) {
    ASSERT_TRUE(opened) << error;
    ASSERT_NE(PlayUntilAFight(), nullptr) << "no fight came up";
    ExpectSamePictureBothWays("hb-batched-midfight");
}

} // namespace
