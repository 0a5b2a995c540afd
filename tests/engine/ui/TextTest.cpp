#include "tests/engine/ui/UITestSupport.h"

#include "engine/core/Debug.h"
#include "engine/testing/World.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;

namespace {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::ResetFrontEnd();
        canvas = uitest::MakeCanvas();
        text = uitest::MakeRect(canvas->transform(), "label", {0, 0}, {300, 400})
                   ->gameObject()
                   ->AddComponent<Text>();
        text->fontSize = 40;
    }
    void TearDown() override { UISystem::drawWhenHeadless = false; }

    // Right edge of the widest line's last glyph.
    float RightmostInk(const TextLayoutResult& r) const {
        float right = -1e9f;
        for (const auto& g : r.glyphs)
            right = std::max(right, g.pen.x + g.font->Advance(g.codepoint, g.size));
        return right;
    }

    engine::testing::World world;
    Canvas* canvas = nullptr;
    Text* text = nullptr;
};

} // namespace

// Long text breaks between words inside the width; Overflow keeps one line; centring puts each line
// in the middle.
TEST_F(TextTest, WrapsBetweenWordsInsideTheWidthAndAligns) {
    const std::string words = "the quick brown fox jumps over the lazy dog";
    text->SetText(words);
    const TextLayoutResult& wrapped = text->Layout();
    ASSERT_FALSE(wrapped.fontMissing);
    EXPECT_GT(wrapped.lines.size(), 1u);
    std::string joined;
    for (const auto& line : wrapped.lines)
        joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, words);
    EXPECT_LE(RightmostInk(wrapped), 150.0f + 0.01f);
    for (const auto& g : wrapped.glyphs)
        EXPECT_GE(g.pen.x, -150.0f);

    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextLayoutResult& single = text->Layout();
    EXPECT_EQ(single.lines.size(), 1u);
    EXPECT_GT(single.size.x, 300.0f);
    EXPECT_NEAR(text->preferredWidth(), single.size.x, 1e-3f);

    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->alignment = TextAnchor::MiddleCenter;
    text->SetText("centre");
    const TextLayoutResult& centred = text->Layout();
    ASSERT_FALSE(centred.glyphs.empty());
    const float left = centred.glyphs.front().pen.x;
    EXPECT_NEAR(left, -RightmostInk(centred), 1.0f);
    // Vertically centred: the baseline sits a little below the middle.
    EXPECT_LT(centred.glyphs.front().pen.y, 0.0f);
    EXPECT_GT(centred.glyphs.front().pen.y, -40.0f);
}

// Tags colour their glyphs (the text's alpha still applies); unclosed tags show as characters.
TEST_F(TextTest, RichTextColoursGlyphs) {
    text->color = Color(1, 1, 1, 0.5f);
    text->SetText("a<color=red>bc</color>d");
    const auto& r = text->Layout();
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[0].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(r.glyphs[1].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(r.glyphs[2].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(r.glyphs[3].color, Color(1, 1, 1, 0.5f));

    text->supportRichText = false;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(text->Layout().lines, std::vector<std::string>{"a<color=red>bc</color>d"});
}

// Lines below a truncating rectangle are dropped (the first always shows); best fit picks the
// largest size that fits.
TEST_F(TextTest, TruncatesAndBestFitShrinksToFit) {
    RectTransform::Of(text->gameObject())->SetSizeDelta({300, 100});
    text->SetText("one\ntwo\nthree\nfour");
    EXPECT_EQ(text->Layout().lines, (std::vector<std::string>{"one", "two"}));
    text->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(text->Layout().lines.size(), 4u);

    text->verticalOverflow = VerticalWrapMode::Truncate;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 80;
    const auto& fit = text->Layout();
    EXPECT_EQ(fit.lines.size(), 4u);
    EXPECT_LT(fit.fontSizeUsed, 40.0f);
    EXPECT_LE(fit.size.y, 100.0f);
    // One size larger would not fit.
    text->resizeTextForBestFit = false;
    text->fontSize = fit.fontSizeUsed + 1;
    EXPECT_LT(text->Layout().lines.size(), 4u);
}

// Drawing gives one textured quad per visible character.
TEST_F(TextTest, DrawsOneQuadPerGlyph) {
    UISystem::drawWhenHeadless = true;
    text->SetText("Hi there");
    world.Step();
    const auto& list = UISystem::Instance().drawList();
    size_t vertices = 0;
    for (const auto& b : list.batches) {
        ASSERT_NE(b.texture, nullptr);
        vertices += b.vertices.size();
    }
    EXPECT_EQ(vertices, 7u * 6u);
}

// A font file that cannot be read gives one clear error line naming it, and the text draws nothing.
TEST_F(TextTest, MissingFontIsAClearErrorAndDrawsNothing) {
    const std::string saved = Font::FontDirectory();
    Font::SetFontDirectory("/nonexistent/fonts-for-this-test");
    UISystem::drawWhenHeadless = true;
    Debug::Capture capture;
    text->SetText("nothing to see");
    world.Step(2);
    Font::SetFontDirectory(saved);

    EXPECT_EQ(capture.Count("/nonexistent/fonts-for-this-test/DejaVuSans.ttf"), 1);
    ASSERT_FALSE(capture.Entries().empty());
    EXPECT_EQ(capture.Entries().front().level, LogLevel::Error);
    EXPECT_TRUE(UISystem::Instance().drawList().batches.empty());
}
