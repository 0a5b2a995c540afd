/*
 * Checks the triangles an Image produces by rebuilding its mesh directly, with no frame stepped
 * and nothing drawn. The fixture supplies a 100 by 100 image on a fresh canvas. For fills, a grid
 * of sample points is tested twice, once against the mesh by Covered and once against a formula
 * worked out in the test, and the two answers must agree. The sliced test compares the distinct
 * vertex coordinates instead, because the position of the cuts is what matters there.
 */
#include "tests/engine/ui/UITestSupport.h"

#include "engine/testing/World.h"
#include "engine/ui/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

// The three cross products tell on which side of each edge the point lies. Mixed signs mean it is
// outside, so the test works for either winding order, and a point exactly on an edge gives a zero
// and counts as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto cross = [](Vector2 o, Vector2 x, Vector2 y) {
        return (x.x - o.x) * (y.y - o.y) - (x.y - o.y) * (y.x - o.x);
    };
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Reads each part as a plain triangle list, three vertices per triangle with no index buffer.
// Comparing i + 2 with the size skips an incomplete last triangle and avoids subtracting from an
// unsigned size when a part is empty.
bool Covered(const UIMesh& mesh, Vector2 p) {
    for (const auto& part : mesh.parts)
        for (size_t i = 0; i + 2 < part.vertices.size(); i += 3)
            if (InTriangle(p, part.vertices[i].position, part.vertices[i + 1].position,
                           part.vertices[i + 2].position))
                return true;
    return false;
}

// Angle of a point of the unit square round its centre, in degrees from a start direction, turning
// clockwise or anticlockwise.
float SweptAngle(Vector2 uv, float startDegrees, bool clockwise) {
    const float a = std::atan2(uv.y - 0.5f, uv.x - 0.5f) * 180.0f / kPi;
    // Adding 720 keeps the value positive before fmod, which would otherwise return a negative
    // remainder. Going clockwise from the bottom (-90), a point straight to the left has a = 180,
    // so d = -270, then 450, then 90: a quarter turn.
    const float d = clockwise ? startDegrees - a : a - startDegrees;
    return std::fmod(d + 720.0f, 360.0f);
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::ResetFrontEnd();
        image = uitest::MakeImage(uitest::MakeCanvas()->transform(), "bar", {0, 0}, {100, 100});
    }
    // Constructed with the fixture, so it already exists when SetUp creates the canvas and image.
    engine::testing::World world;
    Image* image = nullptr;
};

} // namespace

// Filled images cover exactly the part their method, origin and amount ask for.
TEST_F(ImageTest, FillCoversTheRequestedPart) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // Restates fillOrigin as an angle for the expected result: 0 is bottom (-90), 1 right (0),
        // 2 top (90) and 3 left (180).
        float startDegrees; // radial only
    };
    const Case cases[] = {
        {"left to right", Image::FillMethod::Horizontal, 0, true, 0.3f, 0},
        {"right to left", Image::FillMethod::Horizontal, 1, true, 0.3f, 0},
        {"bottom up", Image::FillMethod::Vertical, 0, true, 0.6f, 0},
        {"top down", Image::FillMethod::Vertical, 1, true, 0.25f, 0},
        {"radial from bottom, clockwise", Image::FillMethod::Radial360, 0, true, 0.25f, -90},
        {"radial from top, anticlockwise", Image::FillMethod::Radial360, 2, false, 0.6f, 90},
        {"radial from right, clockwise", Image::FillMethod::Radial360, 1, true, 0.9f, 0},
        {"radial from left, anticlockwise", Image::FillMethod::Radial360, 3, false, 0.1f, 180},
    };
    image->type = Image::Type::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        UIMesh mesh;
        image->PopulateMesh(mesh, 1.0f);
        int checked = 0;
        for (int iy = 0; iy < 40; ++iy)
            for (int ix = 0; ix < 40; ++ix) {
                // Samples sit at cell centres, from 0.0125 to 0.9875, so none falls on the image's
                // border or on its exact centre, where the angle would be undefined.
                const Vector2 uv{(static_cast<float>(ix) + 0.5f) / 40.0f,
                                 (static_cast<float>(iy) + 0.5f) / 40.0f};
                bool expected = false;
                // Percent of the side for linear fills and degrees for radial ones, so the same
                // limit of 1 serves both.
                float margin = 0; // distance from the fill's edge, in the measure of the method
                switch (c.method) {
                case Image::FillMethod::Horizontal: {
                    const float t = c.origin == 0 ? uv.x : 1 - uv.x;
                    expected = t < c.amount;
                    margin = std::abs(t - c.amount) * 100;
                    break;
                }
                case Image::FillMethod::Vertical: {
                    const float t = c.origin == 0 ? uv.y : 1 - uv.y;
                    expected = t < c.amount;
                    margin = std::abs(t - c.amount) * 100;
                    break;
                }
                case Image::FillMethod::Radial360: {
                    const float a = SweptAngle(uv, c.startDegrees, c.clockwise);
                    expected = a < c.amount * 360.0f;
                    // A radial fill has two edges, the moving one and the start ray. The start ray
                    // is approached from both sides, at angles near 0 and near 360.
                    margin = std::min({std::abs(a - c.amount * 360.0f), a, 360.0f - a});
                    break;
                }
                }
                if (margin < 1.0f) continue; // too close to an edge to judge
                ++checked;
                // The mesh is centred on the pivot, so the unit square is shifted and scaled to
                // -50..50: 0.5125 becomes 1.25.
                EXPECT_EQ(Covered(mesh, (uv - Vector2(0.5f)) * 100.0f), expected)
                    << "at " << uv.x << ", " << uv.y;
            }
        // Of 1600 samples few may be skipped; without this, a margin that grew too wide would let
        // the case pass unchecked.
        EXPECT_GT(checked, 1400);
    }
}

TEST_F(ImageTest, FillAmountIsClampedAndEmptyFillsDrawNothing) {
    image->type = Image::Type::Filled;
    image->SetFillAmount(1.7f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-0.2f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    // The amount is still 0 from the clamped call above, so the loop exercises the empty fill for
    // each method.
    for (auto method :
         {Image::FillMethod::Horizontal, Image::FillMethod::Vertical, Image::FillMethod::Radial360}) {
        image->fillMethod = method;
        UIMesh mesh;
        image->PopulateMesh(mesh, 1.0f);
        EXPECT_EQ(mesh.TriangleCount(), 0u);
    }
}

// A sliced sprite keeps its corners at their own size and stretches only the middle.
TEST_F(ImageTest, SlicedSpriteKeepsItsCorners) {
    const Sprite* panel = SpriteLibrary::Find("rounded_rect");
    ASSERT_NE(panel, nullptr);
    image->sprite = panel;
    image->type = Image::Type::Sliced;
    RectTransform::Of(image->gameObject())->SetSizeDelta({300, 100});
    UIMesh mesh;
    image->PopulateMesh(mesh, 1.0f);
    // A grid of three by three cells with two triangles each.
    EXPECT_EQ(mesh.TriangleCount(), 18u);
    // The sets fold 54 vertices into their distinct coordinates. They compare floats exactly, so
    // neighbouring cells must share the very same cut positions.
    std::set<float> xs, ys;
    for (const auto& v : mesh.parts.at(0).vertices) {
        xs.insert(v.position.x);
        ys.insert(v.position.y);
    }
    // Border pixels become canvas units through pixelsPerUnit. The left border stands for all four
    // sides, so this expectation needs a sprite with equal borders.
    const float b = panel->border.x / panel->pixelsPerUnit;
    EXPECT_EQ(xs, (std::set<float>{-150, -150 + b, 150 - b, 150}));
    EXPECT_EQ(ys, (std::set<float>{-50, -50 + b, 50 - b, 50}));
}
