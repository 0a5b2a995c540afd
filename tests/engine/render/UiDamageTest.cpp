// The rectangles the UI's damage gives: every changed triangle inside them, never more than a few.

#include "engine/render/UiDamage.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::PixelRect;
using engine::Vertex2D;

// A list of small squares, `size` pixels, at the given corners.
engine::UiTriangles Squares(const std::vector<engine::Vector2>& at, float size, Color c) {
    // Each square is two triangles sharing the diagonal from p to the opposite corner, six
    // vertices in all.
    engine::DrawList2D list;
    for (const engine::Vector2& p : at) {
        const Vertex2D v[6] = {
            {p, {0, 0}, c}, {{p.x + size, p.y}, {1, 0}, c},        {{p.x + size, p.y + size}, {1, 1}, c},
            {p, {0, 0}, c}, {{p.x + size, p.y + size}, {1, 1}, c}, {{p.x, p.y + size}, {0, 1}, c}};
        list.AddTriangles(nullptr, v, 6);
    }
    engine::UiTriangles t;
    t.Take(list);
    return t;
}

// One rectangle must hold the whole of inner; two that cover it only together do not count.
// Touching edges are inside.
bool Inside(const PixelRect& inner, const std::vector<PixelRect>& rects) {
    for (const PixelRect& r : rects)
        if (r.x0 <= inner.x0 && r.y0 <= inner.y0 && inner.x1 <= r.x1 && inner.y1 <= r.y1) return true;
    return false;
}

TEST(UiDamageTest, ScatteredChangesAreJoinedIntoAFewRectanglesThatCoverThemAll) {
    const std::vector<engine::Vector2> at = {{10, 10},   {300, 20}, {40, 500}, {400, 700},
                                             {200, 300}, {20, 900}, {500, 100}};
    // Both lists put the squares at the same places, so only the colour differs between before and
    // after.
    const engine::UiTriangles before = Squares(at, 10, Color(1, 1, 1, 1));
    EXPECT_TRUE(engine::UiDamage(before, before, 540, 960).empty());

    const engine::UiTriangles after = Squares(at, 10, Color(1, 0, 0, 1));
    const std::vector<PixelRect> rects = engine::UiDamage(before, after, 540, 960);
    ASSERT_FALSE(rects.empty());
    EXPECT_LE(rects.size(), engine::kMaxDamageRects);
    for (const engine::Vector2& p : at) {
        // The 10 must match the size given to Squares.
        const PixelRect square{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.x) + 10,
                               static_cast<int>(p.y) + 10};
        EXPECT_TRUE(Inside(square, rects)) << "the square at " << p.x << ", " << p.y;
    }
    // A square pushed off the screen damages only what it left, within the screen.
    const engine::UiTriangles gone = Squares({{10, 10}, {1000, 2000}}, 10, Color(1, 1, 1, 1));
    const engine::UiTriangles there = Squares({{10, 10}, {530, 950}}, 10, Color(1, 1, 1, 1));
    // The square at (530, 950) reaches (540, 960). One pixel of margin gives 529, 949 to 541, 961,
    // and the 540 x 960 screen cuts the far corner back to 540, 960. The square at (10, 10) is the
    // same in both lists and the one at (1000, 2000) lies wholly off the screen, so neither adds a
    // rectangle.
    EXPECT_EQ(engine::UiDamage(there, gone, 540, 960), (std::vector<PixelRect>{{529, 949, 540, 960}}));
}

} // namespace
