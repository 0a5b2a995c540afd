/*
 * Tests painting in two stages: shapes are evaluated as distance functions at single points, then
 * pictures filled and erased with such shapes are read back as RGBA bytes. Pixels are addressed by
 * row from the top, four bytes each, and a shape's edge distance decides how much of a pixel it
 * covers.
 */
#include "engine/ui/SpritePainter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;
using namespace engine::paint;

TEST(SpritePainter, ShapesAreNegativeInsideZeroOnTheEdgeAndCombine) {
    struct Case {
        const char* what;
        Sdf shape;
        Vector2 at;
        float expected;
    };
    const Sdf disc = Circle({0, 0}, 10);
    const Sdf square = Box({0, 0}, {5, 5}, 0);
    // Each distance can be worked out by hand. The square's corner is at (5, 5), so (8, 9) is 3
    // and 4 away, giving 5. The ring reaches 2 to either side of radius 10, so its centre is 10 -
    // 2 = 8 outside. Subtracting takes the larger of -10 and the negated -4, giving 4.
    const Case cases[] = {
        {"disc centre", disc, {0, 0}, -10},
        {"disc edge", disc, {10, 0}, 0},
        {"outside the disc", disc, {0, 13}, 3},
        {"square edge", square, {5, 0}, 0},
        {"square corner, outside", square, {8, 9}, 5},
        {"segment side", Segment({0, 0}, {10, 0}, 2), {5, 3}, 1},
        {"segment round end", Segment({0, 0}, {10, 0}, 2), {13, 0}, 1},
        {"ring middle", Ring({0, 0}, 10, 4), {10, 0}, -2},
        {"ring hole", Ring({0, 0}, 10, 4), {0, 0}, 8},
        {"polygon inside", Polygon({{0, 0}, {10, 0}, {0, 10}}), {2, 2}, -2},
        {"union takes the nearer", Union({disc, Circle({30, 0}, 10)}), {30, 0}, -10},
        {"intersect takes the farther", Intersect(disc, square), {0, 0}, -5},
        {"subtract cuts a hole", Subtract(disc, Circle({0, 0}, 4)), {0, 0}, 4},
        {"grow", Grow(disc, 2), {12, 0}, 0},
        {"below", Below(5), {0, 2}, -3},
        {"right of", RightOf(5), {8, 0}, -3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.shape(c.at), c.expected, 1e-4f) << c.what;
    // A quarter turn about the origin carries (10, 0) onto the positive y axis.
    EXPECT_NEAR(Rot({10, 0}, {0, 0}, 90).y, 10.0f, 1e-4f);
    const Rgba red = Hex(0xFF0000, 0.5f);
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    EXPECT_FLOAT_EQ(red.a, 0.5f);
}

TEST(SpritePainter, PicturesPaintEraseBleedEdgesAndCastShadows) {
    auto alphaAt = [](const std::vector<std::uint8_t>& px, int w, int x, int y) {
        return px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3];
    };
    Picture p(32, 32);
    // The disc ends at x 24.3, inside pixel 24, while pixel 25 lies wholly beyond it.
    p.Fill(Circle({16, 16}, 8.3f), Hex(0x00FF00)); // pixel 24 of row 16 straddles the edge
    std::vector<std::uint8_t> px = p.Pixels();
    ASSERT_EQ(px.size(), 32u * 32u * 4u);
    EXPECT_EQ(alphaAt(px, 32, 16, 16), 255) << "inside is opaque";
    EXPECT_EQ(px[(16 * 32 + 16) * 4 + 1], 255) << "and green";
    EXPECT_EQ(alphaAt(px, 32, 1, 1), 0) << "far outside is clear";
    const int edge = alphaAt(px, 32, 24, 16);
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255) << "the edge is antialiased";
    // A clear pixel next to the shape takes its colour, so smooth sampling keeps the edge green.
    EXPECT_EQ(alphaAt(px, 32, 25, 16), 0);
    EXPECT_EQ(px[(16 * 32 + 25) * 4 + 1], 255);

    p.Erase(Circle({16, 16}, 3));
    // px is a copy taken before the erase, so it has to be fetched again.
    px = p.Pixels();
    EXPECT_EQ(alphaAt(px, 32, 16, 16), 0) << "erased";
    EXPECT_EQ(alphaAt(px, 32, 16, 22), 255) << "the rest stays";

    Picture s(32, 32);
    // The box spans y 7 to 13, so any alpha in row 15 can only come from the shadow.
    s.Fill(Box({16, 10}, {6, 3}, 0), Hex(0xFFFFFF));
    const int belowBefore = alphaAt(s.Pixels(), 32, 16, 17);
    s.DropShadow(4, 2, 0.5f);
    px = s.Pixels();
    EXPECT_EQ(belowBefore, 0);
    EXPECT_GT(alphaAt(px, 32, 16, 15), 0) << "the shadow falls below the shape";
    EXPECT_EQ(alphaAt(px, 32, 16, 10), 255) << "the shape stays on top";

    // A design space of 100 units inside an 8-pixel margin of a 116-pixel picture.
    Picture d(116, 116, 100, 8);
    // The margins leave 116 - 16 = 100 pixels for 100 units, so one unit is one pixel and the
    // centre (50, 50) lands on pixel 58.
    d.Fill(Circle({50, 50}, 45), Hex(0xFFFFFF));
    px = d.Pixels();
    EXPECT_EQ(alphaAt(px, 116, 58, 58), 255);
    EXPECT_EQ(alphaAt(px, 116, 2, 58), 0) << "the margin stays clear";
}
