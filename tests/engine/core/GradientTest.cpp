/*
 * Checks gradient evaluation and the colour type it is built on. The gradient tests build colour
 * and alpha key lists, sample Evaluate at chosen times and compare channels through ExpectColor;
 * the colour tests cover parsing, formatting, interpolation and arithmetic. A tolerance absorbs
 * rounding from blending and from division by 255, while plain equality is kept for results that
 * floats hold exactly.
 */
#include "engine/core/Gradient.h"
#include "engine/core/Color.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The tolerance is absolute and applied per channel. Alpha is compared as well, so an expected
// colour always has to state it.
void ExpectColor(const Color& actual, const Color& expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, eps);
    EXPECT_NEAR(actual.g, expected.g, eps);
    EXPECT_NEAR(actual.b, expected.b, eps);
    EXPECT_NEAR(actual.a, expected.a, eps);
}

TEST(Gradient, WithoutKeysItIsOpaqueWhite) {
    Gradient g;
    // Times outside 0 to 1 are included because the default holds for them too.
    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f})
        EXPECT_EQ(g.Evaluate(t), Color::white());
    // The two key lists are independent: a missing colour list reads as white and a missing alpha
    // list as 1, while the other list still blends. Here alpha at 0.25 is 0 + 0.25 * (1 - 0) =
    // 0.25.
    Gradient onlyAlpha({}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    ExpectColor(onlyAlpha.Evaluate(0.25f), {1, 1, 1, 0.25f});
    Gradient onlyColor({{Color::red(), 0.0f}, {Color::blue(), 1.0f}}, {});
    ExpectColor(onlyColor.Evaluate(0.5f), {0.5f, 0, 0.5f, 1});
}

TEST(Gradient, BlendsColourAndAlphaSeparatelyAndClampsOutsideKeys) {
    // Colour keys at 0.2 / 0.6 / 0.8, alpha keys at 0.5 / 1; the colour keys' own alpha is ignored.
    Gradient g({{Color(1, 0, 0, 0), 0.2f}, {Color(0, 1, 0, 0), 0.6f}, {Color(0, 0, 1, 0), 0.8f}},
               {{1.0f, 0.5f}, {0.0f, 1.0f}});
    struct Case {
        float t;
        Color expected;
    };
    // At t = 0.3 colour is a quarter of the way from 0.2 to 0.6, giving (0.75, 0.25, 0), while
    // alpha still holds 1 because its first key is at 0.5. At t = 0.7 colour is halfway from 0.6
    // to 0.8 and alpha is 1 - 0.2 / 0.5 = 0.6.
    const std::vector<Case> cases = {
        {-3.0f, {1, 0, 0, 1}},        {0.0f, {1, 0, 0, 1}},    {0.2f, {1, 0, 0, 1}},
        {0.3f, {0.75f, 0.25f, 0, 1}}, {0.6f, {0, 1, 0, 0.8f}}, {0.7f, {0, 0.5f, 0.5f, 0.6f}},
        {0.8f, {0, 0, 1, 0.4f}},      {0.9f, {0, 0, 1, 0.2f}}, {1.0f, {0, 0, 1, 0}},
        {7.0f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t=" << c.t);
        ExpectColor(g.Evaluate(c.t), c.expected);
    }
}

TEST(Gradient, SortsKeysAndSupportsFixedMode) {
    // The keys are passed with times 1, 0, 0.5 and must be stored in ascending order. The single
    // alpha key applies at every time sampled below.
    Gradient g({{Color::blue(), 1.0f}, {Color::red(), 0.0f}, {Color::green(), 0.5f}}, {{1.0f, 0.0f}});
    ASSERT_EQ(g.colorKeys().size(), 3u);
    EXPECT_EQ(g.colorKeys()[0].time, 0.0f);
    EXPECT_EQ(g.colorKeys()[2].time, 1.0f);
    ExpectColor(g.Evaluate(0.25f), {0.5f, 0.5f, 0, 1});

    // In fixed mode a key's colour holds up to and including its own time: 0.25 and 0.5 both give
    // the key at 0.5, and 0.51 already gives the one at 1.
    g.mode = GradientMode::Fixed;
    ExpectColor(g.Evaluate(0.25f), Color::green());
    ExpectColor(g.Evaluate(0.5f), Color::green());
    ExpectColor(g.Evaluate(0.51f), Color::blue());
    ExpectColor(g.Evaluate(-1.0f), Color::red());
}

TEST(Color, HexParsingAndFormatting) {
    struct Case {
        std::string text;
        Color expected;
    };
    // In the short forms each digit is doubled: "#f80" means FF 88 00, so green is 136 / 255.
    // Alpha is 1 when absent.
    const std::vector<Case> good = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#00ff0080", {0, 1, 0, 128.0f / 255}},
        {"336699", {0.2f, 0.4f, 0.6f, 1}},
        {"#f80", {1, 136.0f / 255, 0, 1}},
        {"#F808", {1, 136.0f / 255, 0, 136.0f / 255}},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.text);
        std::optional<Color> parsed = Color::FromHex(c.text);
        // Must be fatal, since the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value());
        ExpectColor(*parsed, c.expected);
    }
    for (std::string bad : {"", "#", "#12345", "#1234567", "#GG0000", "#12 456", "#FF0000FF00", "red"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Color::FromHex(bad).has_value());
    }

    // 0.5 * 255 = 127.5 is written as 80 hex (128), so the conversion rounds rather than
    // truncates.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHex(), "#FF8000FF");
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHex(false), "#FF8000");
    EXPECT_EQ(Color(2, -1, 0.2f, 0).ToHex(), "#FF003300"); // channels limited to [0, 1]
    for (std::string hex : {"#12AB9F40", "#000000FF", "#FFFFFF00"})
        EXPECT_EQ(Color::FromHex(hex)->ToHex(), hex);

    ASSERT_TRUE(Color::Parse("Red").has_value());
    EXPECT_EQ(*Color::Parse("Red"), Color::red());
    EXPECT_EQ(*Color::Parse("grey"), Color::gray());
    ExpectColor(*Color::Parse("#00FF00"), Color::green());
    EXPECT_FALSE(Color::Parse("purplish").has_value());
    EXPECT_FALSE(Color::Parse("add").has_value()); // hex needs '#' where names are allowed
}

TEST(Color, LerpAndOperators) {
    ExpectColor(Color::Lerp(Color::black(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 1});
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), -3.0f), Color::black());
    ExpectColor(Color::LerpUnclamped(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 2.0f), {2, 2, 2, 2});

    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.5f, 0.25f, 0.25f, 0.5f));
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1) * 2.0f, Color(2, 1, 0.5f, 2));
    EXPECT_EQ(2.0f * Color(1, 0.5f, 0.25f, 1), Color(2, 1, 0.5f, 2));
    // Arithmetic does not limit channels: green is 1 - 0 + 0.5 = 1.5.
    EXPECT_EQ(Color(1, 1, 1, 1) - Color(0.5f, 0, 1, 0) + Color(0, 0.5f, 0, 0), Color(0.5f, 1.5f, 0, 1));
    EXPECT_NE(Color::red(), Color::green());
    EXPECT_EQ(Color(), Color::clear());
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color(Vector4(1, 2, 3, 4)).ToVector4(), Vector4(1, 2, 3, 4));
}

} // namespace
} // namespace engine
