#include "engine/ui/UIAtlas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

using namespace engine;

namespace {

std::vector<std::uint8_t> Solid(const UIAtlas::Slot& s, std::uint8_t v) {
    return std::vector<std::uint8_t>(static_cast<size_t>(s.width * s.height) * 4, v);
}

} // namespace

// Without a renderer a page holds no pixels and a drawing is never painted; Read paints one slot on
// its own (also a part of one, as the white block hands out).
TEST(UIAtlas, PagesHoldNoPixelsUntilARendererAsksAndReadPaintsOneSlot) {
    const UIAtlas::Slot& white = UIAtlas::White();
    const UIAtlas::Slot drawn = UIAtlas::Allocate(6, 3);
    ASSERT_TRUE(drawn);
    auto runs = std::make_shared<int>(0);
    UIAtlas::Draw(drawn, [runs, drawn] {
        ++*runs;
        return Solid(drawn, 7);
    });
    EXPECT_TRUE(drawn.texture->rgba.empty()) << "no page-sized copy without a renderer";
    EXPECT_EQ(*runs, 0);
    EXPECT_EQ(UIAtlas::Read(drawn), Solid(drawn, 7));
    EXPECT_EQ(*runs, 1);
    EXPECT_TRUE(drawn.texture->rgba.empty());
    EXPECT_EQ(UIAtlas::Read(white), Solid(white, 255));

    const UIAtlas::Slot wrong = UIAtlas::Allocate(4, 4);
    UIAtlas::Draw(wrong, [] { return std::vector<std::uint8_t>(3, 1); });
    EXPECT_TRUE(UIAtlas::Read(wrong).empty()) << "a painter of the wrong size leaves its slot clear";
    EXPECT_TRUE(UIAtlas::Read(UIAtlas::Allocate(2, 2)).empty()) << "nothing written";
    EXPECT_FALSE(UIAtlas::Allocate(UIAtlas::kPageWidth, 1)) << "never fits";
}

// Pages are wider than tall; a slot goes on a page of its own when it fills one, and what no
// longer fits under the last shelf opens a fresh page.
TEST(UIAtlas, PagesAreWiderThanTallAndOpenANewPageWhenFull) {
    const int w = UIAtlas::kPageWidth - 4; // the whole page inside a gutter of 2 pixels
    const int h = UIAtlas::kPageHeight - 4;
    EXPECT_FALSE(UIAtlas::Allocate(w + 1, 1)) << "wider than a page";
    EXPECT_FALSE(UIAtlas::Allocate(1, h + 1)) << "taller than a page";
    const UIAtlas::Slot whole = UIAtlas::Allocate(w, h);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole.texture->width, UIAtlas::kPageWidth);
    EXPECT_EQ(whole.texture->height, UIAtlas::kPageHeight);
    EXPECT_EQ(whole.x, 2);
    EXPECT_EQ(whole.y, 2);
    const UIAtlas::Slot next = UIAtlas::Allocate(1, 1);
    ASSERT_TRUE(next);
    EXPECT_NE(next.texture, whole.texture) << "the full page sent the next slot to a new one";
}

// A renderer with no copy of a page gets every slot as a patch (painted then); what is written
// after that travels as a patch of its own; another renderer gets every slot again.
TEST(UIAtlas, FillHandsOutEverySlotAndLaterWritesBecomePatches) {
    const UIAtlas::Slot a = UIAtlas::Allocate(5, 5);
    const UIAtlas::Slot b = UIAtlas::Allocate(3, 2);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a.texture, b.texture);
    Texture& page = *a.texture;
    UIAtlas::Write(a, Solid(a, 40).data());
    UIAtlas::Draw(b, [b] { return Solid(b, 90); });
    ASSERT_TRUE(page.fill);
    EXPECT_TRUE(page.patches.empty()) << "nothing is sent before a renderer asks";

    auto patchAt = [&](const UIAtlas::Slot& s) -> const Texture::Patch* {
        for (const Texture::Patch& p : page.patches)
            if (p.x == s.x && p.y == s.y && p.width == s.width && p.height == s.height) return &p;
        return nullptr;
    };
    const auto before = page.revision;
    page.fill(page);
    EXPECT_TRUE(page.rgba.empty()) << "no page-sized copy, even for the renderer";
    ASSERT_NE(patchAt(a), nullptr);
    ASSERT_NE(patchAt(b), nullptr);
    EXPECT_EQ(patchAt(a)->rgba, Solid(a, 40));
    EXPECT_EQ(patchAt(b)->rgba, Solid(b, 90));

    page.patches.clear(); // what the renderer does once it has uploaded them
    const UIAtlas::Slot c = UIAtlas::Allocate(2, 2);
    UIAtlas::Write(c, Solid(c, 200).data());
    EXPECT_GT(page.revision, before);
    ASSERT_EQ(page.patches.size(), 1u);
    ASSERT_NE(patchAt(c), nullptr);
    EXPECT_EQ(patchAt(c)->rgba, Solid(c, 200));

    page.patches.clear();
    page.fill(page); // a second renderer wants the whole page
    EXPECT_NE(patchAt(a), nullptr);
    EXPECT_NE(patchAt(b), nullptr);
    EXPECT_NE(patchAt(c), nullptr);
    page.patches.clear();
}

// Drawings painted ahead (on threads of their own, while a window opens) reach the first upload
// without being painted again; a slot drawn anew after the painting started, and one drawn later,
// are painted at the upload with what they hold then.
TEST(UIAtlas, PaintAheadHandsItsPicturesToTheFirstUpload) {
    // A page filling slot, so that the next slots open a page no renderer has had yet.
    const UIAtlas::Slot full = UIAtlas::Allocate(UIAtlas::kPageWidth - 4, UIAtlas::kPageHeight - 4);
    const UIAtlas::Slot a = UIAtlas::Allocate(4, 4);
    const UIAtlas::Slot b = UIAtlas::Allocate(3, 5);
    ASSERT_TRUE(full && a && b);
    ASSERT_NE(a.texture, full.texture);
    ASSERT_EQ(b.texture, a.texture);
    auto runsA = std::make_shared<std::atomic<int>>(0);
    auto runsC = std::make_shared<std::atomic<int>>(0);
    UIAtlas::Draw(a, [runsA, a] {
        ++*runsA;
        return Solid(a, 10);
    });
    UIAtlas::Draw(b, [b] { return Solid(b, 20); });
    UIAtlas::PaintAhead();
    UIAtlas::Draw(b, [b] { return Solid(b, 30); }); // drawn anew while the painters work
    const UIAtlas::Slot c = UIAtlas::Allocate(2, 6);
    ASSERT_EQ(c.texture, a.texture);
    UIAtlas::Draw(c, [runsC, c] {
        ++*runsC;
        return Solid(c, 40);
    });

    Texture& page = *a.texture;
    page.fill(page);
    auto patchOf = [&](const UIAtlas::Slot& s) -> std::vector<std::uint8_t> {
        for (const Texture::Patch& p : page.patches)
            if (p.x == s.x && p.y == s.y && p.width == s.width && p.height == s.height) return p.rgba;
        return {};
    };
    EXPECT_EQ(patchOf(a), Solid(a, 10));
    EXPECT_EQ(*runsA, 1) << "painted once, ahead of the upload";
    EXPECT_EQ(patchOf(b), Solid(b, 30)) << "what the slot holds now, not what was painted ahead";
    EXPECT_EQ(patchOf(c), Solid(c, 40));
    EXPECT_EQ(*runsC, 1);
    EXPECT_EQ(page.patches.size(), 3u);
    page.patches.clear();
}
