/*
 * Checks the 3D label's layout and the font atlas under it by reading numbers, not pictures: the
 * quads that Layout returns and the atlas's own pixels. Extent folds the quads into one box, so
 * most expectations are about where the whole text lies around the label's origin. Layout is
 * called again after each change of text, font, size or alignment, since the earlier quads
 * describe the earlier settings. The UTF-8 test needs no world.
 */
#include "engine/render/TextLabel3D.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/FontAtlas.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

using engine::TextQuad;
using engine::Vector2;

struct Box {
    // Starts inside out, so the first quad sets both corners; with no quads it stays that way and
    // min.x exceeds max.x.
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};
Box Extent(const std::vector<TextQuad>& quads) {
    Box b;
    for (const TextQuad& q : quads) {
        b.min = glm::min(b.min, q.min);
        b.max = glm::max(b.max, q.max);
    }
    return b;
}

class TextLabel3DTest : public ::testing::Test {
protected:
    engine::TextLabel3D* Label(const std::string& text) {
        auto* label = world.Create("Label")->AddComponent<engine::TextLabel3D>();
        label->SetText(text);
        return label;
    }
    engine::testing::World world;
};

TEST_F(TextLabel3DTest, FontAtlasHoldsTheGlyphsAsDistances) {
    const engine::FontAtlas* atlas = engine::FontAtlas::Get("DejaVuSans-Bold.ttf");
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->texture, nullptr);
    const engine::Glyph* h = atlas->Find('H');
    ASSERT_NE(h, nullptr);
    EXPECT_GT(h->advance, 0.5f);
    // The quad's top includes the distance padding, which is taken off before comparing with the
    // height of a capital.
    EXPECT_NEAR(h->offset.y + h->size.y - atlas->distanceRange, atlas->capHeight, 0.03f);
    EXPECT_EQ(atlas->Find(0x1F600), atlas->Find('?')) << "a missing character shows as '?'";
    // The middle of the H's bar is inside the glyph, the glyph's padded corner outside.
    const auto& t = *atlas->texture;
    // Reads the alpha byte of the texel under uv. A uv of exactly 1 would land past the row or the
    // texture, so it must stay below 1.
    auto alphaAt = [&t](Vector2 uv) {
        int x = static_cast<int>(uv.x * static_cast<float>(t.width)),
            y = static_cast<int>(uv.y * static_cast<float>(t.height));
        return t
            .rgba[(static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4 + 3];
    };
    EXPECT_GT(alphaAt((h->uvMin + h->uvMax) * 0.5f), 128);
    EXPECT_LT(alphaAt(h->uvMin), 40);
}

TEST_F(TextLabel3DTest, NumberIsCentredOnTheOriginAndScalesWithFontSize) {
    auto* label = Label("12");
    Box b = Extent(label->Layout());
    ASSERT_LT(b.min.x, b.max.x);
    // The sum is twice the centre's offset, so 0.05 lets the centre lie 0.025 off.
    EXPECT_NEAR(b.min.x + b.max.x, 0.0f, 0.05f);
    EXPECT_NEAR(b.min.y + b.max.y, 0.0f, 0.05f);
    label->fontSize = 2;
    Box big = Extent(label->Layout());
    EXPECT_NEAR(big.max.x - big.min.x, 2 * (b.max.x - b.min.x), 1e-4f);
}

TEST_F(TextLabel3DTest, LinesStackDownwardsAndAlignmentMovesThemAcross) {
    auto* label = Label("10\n7");
    auto quads = label->Layout();
    // The line break makes no quad: 0 and 1 are "10", 2 is "7".
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_GT(quads[0].min.y, quads[2].max.y - 0.1f); // "7" is below "10"
    // Glyph quads reach past the pen by the distance padding.
    const float pad = engine::FontAtlas::Get(label->font)->distanceRange;
    label->alignment = engine::TextAlignment::Left;
    EXPECT_GE(Extent(label->Layout()).min.x, -pad);
    EXPECT_GT(Extent(label->Layout()).max.x, 0.5f);
    label->alignment = engine::TextAlignment::Right;
    EXPECT_LE(Extent(label->Layout()).max.x, pad);
    EXPECT_LT(Extent(label->Layout()).min.x, -0.5f);
    label->SetText("");
    EXPECT_TRUE(label->Layout().empty());
}

TEST_F(TextLabel3DTest, UnreadableFontIsReportedByFileAndLaysOutNothing) {
    engine::Debug::Capture log;
    auto* label = Label("3");
    label->font = "Missing-Font.ttf";
    EXPECT_TRUE(label->Layout().empty());
    EXPECT_TRUE(label->Layout().empty());
    // Two layouts, one message: the failure is not reported again.
    EXPECT_EQ(log.Count("Missing-Font.ttf"), 1);

    const std::string notAFont = std::string(HB_SOURCE_DIR) + "/CMakeLists.txt";
    const auto loaded = engine::FontAtlas::Load(notAFont);
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find(notAFont + "' is not a TrueType font"), std::string::npos)
        << loaded.error();
}

TEST(Utf8Test, DecodesMultiByteCharactersAndMarksBrokenBytes) {
    // C3 A9 gives 3 * 64 + 0x29 = 0xE9.
    EXPECT_EQ(engine::DecodeUtf8("A\xC3\xA9\xE2\x82\xAC"), (std::vector<std::uint32_t>{'A', 0xE9, 0x20AC}));
    // A sequence cut short gives one U+FFFD for each of its bytes.
    EXPECT_EQ(engine::DecodeUtf8("\xE2\x82"), (std::vector<std::uint32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(engine::DecodeUtf8("\xFFz"), (std::vector<std::uint32_t>{0xFFFD, 'z'}));
}

} // namespace
