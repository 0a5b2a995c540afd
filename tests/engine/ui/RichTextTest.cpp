/*
 * Checks how marked-up text is split into styled runs and how colour values are read. Parsed runs
 * and expected runs are both turned into one compact string by the two Describe overloads, so a
 * case is a single string comparison. That string leaves out alpha, which the second test covers
 * by calling the colour parser directly.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A run written compactly: text, colour as "#RRGGBB" (or "" for the text's own), bold, size.
struct ExpectedRun {
    std::string text;
    std::string color;
    bool bold = false;
    // Zero means the run has no size of its own.
    float size = 0;
};

// A bold run reads [big||b] and a sized one [huge||60]. ToHex(false) leaves alpha out, so a half
// transparent red still reads #FF0000.
std::string Describe(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const auto& r : runs) {
        out += "[" + r.text + "|" + (r.color ? r.color->ToHex(false) : "") + (r.bold ? "|b" : "") +
               (r.size > 0 ? "|" + std::to_string(static_cast<int>(r.size)) : "") + "]";
    }
    return out;
}

// Has to produce exactly the same layout as the overload above, so a change to one needs the same
// change in the other. Colours are copied as written, hence the upper-case hex in the cases.
std::string Describe(const std::vector<ExpectedRun>& runs) {
    std::string out;
    for (const auto& r : runs)
        out += "[" + r.text + "|" + r.color + (r.bold ? "|b" : "") +
               (r.size > 0 ? "|" + std::to_string(static_cast<int>(r.size)) : "") + "]";
    return out;
}

} // namespace

TEST(RichTextTest, TagsBecomeStyledRunsAndMalformedTagsStayText) {
    struct Case {
        const char* input;
        std::vector<ExpectedRun> runs;
    };
    // Closing an inner tag returns to the enclosing style, as c going back to orange after the
    // blue b shows. A tag that is unknown, unclosed or has a bad value stays in the text together
    // with its partner.
    const Case cases[] = {
        {"plain", {{"plain", ""}}},
        {"Reach <color=red>level 5</color> to unlock",
         {{"Reach ", ""}, {"level 5", "#FF0000"}, {" to unlock", ""}}},
        {"Unlock at <color=#33CC66>Chapter 2</color>", {{"Unlock at ", ""}, {"Chapter 2", "#33CC66"}}},
        {"<color=#ff000080>half</color>", {{"half", "#FF0000"}}},
        {"<color=orange>a<color=blue>b</color>c</color>",
         {{"a", "#FFA500"}, {"b", "#0000FF"}, {"c", "#FFA500"}}},
        {"<b>big</b> <size=60>huge</size>", {{"big", "", true}, {" ", ""}, {"huge", "", false, 60}}},
        {"<b><color=green>both</color></b>", {{"both", "#008000", true}}},
        // Malformed: shown as written.
        {"<color=red>never closed", {{"<color=red>never closed", ""}}},
        {"closed </color> only", {{"closed </color> only", ""}}},
        {"<color=nocolour>x</color>", {{"<color=nocolour>x</color>", ""}}},
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>", ""}}},
        {"<wobble>x</wobble>", {{"<wobble>x</wobble>", ""}}},
        {"<size=big>x</size>", {{"<size=big>x</size>", ""}}},
        {"1 < 2 and <color=red>3</color> > 2", {{"1 < 2 and ", ""}, {"3", "#FF0000"}, {" > 2", ""}}},
        {"a <b>bold", {{"a <b>bold", ""}}},
        {"<color=red>x</color></color>", {{"x", "#FF0000"}, {"</color>", ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(ParseRichText(c.input)), Describe(c.runs)) << c.input;
}

TEST(RichTextTest, ColourValuesKeepTheirAlpha) {
    auto c = ParseRichTextColor("#FF000080");
    ASSERT_TRUE(c.has_value());
    // Hex 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(c->a, 128.0f / 255.0f, 1e-4f);
    EXPECT_FALSE(ParseRichTextColor("FF0000").has_value()); // hex needs its '#'
    // Colour names are accepted with a capital letter too.
    EXPECT_TRUE(ParseRichTextColor("Red").has_value());
}
