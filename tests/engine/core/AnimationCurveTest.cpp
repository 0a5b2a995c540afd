/*
 * Pins down how a curve turns a time into a value: cubic Hermite interpolation between
 * neighbouring keys, the end values outside them, and steps where a tangent is infinite. A key is
 * given as time, value, in tangent and out tangent, and tangents are slopes per unit of time, so
 * their effect grows with the segment's length. Evaluation relies on keys being in time order,
 * which the last test checks for both AddKey and the constructor.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

TEST(AnimationCurve, LinearCurveReproducesTheLine) {
    struct Case {
        AnimationCurve curve;
        float t;
        float expected;
    };
    // Tangents equal to the slope, scaled by a segment length other than 1, must give the line.
    const AnimationCurve up = AnimationCurve::Linear(0, 0, 2, 4);
    // The slope is (0 - 10) / (3 - 1) = -5, so t = 1.5 gives 10 - 5 * 0.5 = 7.5.
    const AnimationCurve down = AnimationCurve::Linear(1, 10, 3, 0);
    const std::vector<Case> cases = {
        {up, 0, 0},    {up, 0.5f, 1},      {up, 1, 2},   {up, 1.5f, 3},      {up, 2, 4},
        {down, 1, 10}, {down, 1.5f, 7.5f}, {down, 2, 5}, {down, 2.9f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t=" << c.t);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
    }
}

TEST(AnimationCurve, EaseInOutIsFlatAtTheEndsAndSymmetric) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // With flat tangents only the two values count: 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f); // 3s^2 - 2s^3
    for (float t = 0; t <= 1.0f; t += 0.05f)
        EXPECT_NEAR(ease.Evaluate(t) + ease.Evaluate(1 - t), 1.0f, 1e-5f);
    EXPECT_LT(ease.Evaluate(0.001f), 1e-5f);
    EXPECT_GT(ease.Evaluate(0.999f), 1.0f - 1e-5f);

    // Other ranges: ease from 10 down to 2 over [2, 6].
    const AnimationCurve down = AnimationCurve::EaseInOut(2, 10, 6, 2);
    EXPECT_FLOAT_EQ(down.Evaluate(4), 6.0f);
    // t = 3 is a quarter of the way from 2 to 6, so the same 0.15625 applies to a drop of 8,
    // giving 8.75.
    EXPECT_NEAR(down.Evaluate(3), 10 - 8 * 0.15625f, 1e-5f);
}

// A segment is shaped by its left key's out tangent and its right key's in tangent. The values of
// 100 and -100 sit on the outer sides, where using them by mistake would throw the result far off.
TEST(AnimationCurve, HermiteUsesLeftOutAndRightInTangents) {
    // h01(s) + 3 * h11(s) at s = 0.5: 0.5 + 3 * (-0.125).
    AnimationCurve c{Keyframe(0, 0, 100, 0), Keyframe(1, 1, 3, -100)};
    EXPECT_NEAR(c.Evaluate(0.5f), 0.125f, 1e-6f);
    // The same shape stretched over two seconds doubles the tangents' effect per unit of s.
    AnimationCurve stretched{Keyframe(0, 0, 0, 0), Keyframe(2, 1, 1.5f, 0)};
    // The in tangent of 1.5 times the length of 2 gives 3, the same as in the one-second curve
    // above.
    EXPECT_NEAR(stretched.Evaluate(1.0f), 0.125f, 1e-6f);
}

TEST(AnimationCurve, ClampsOutsideItsKeysAndPassesThroughThem) {
    AnimationCurve c{Keyframe(1, 5, 0, 2), Keyframe(2, 9, 1, -1), Keyframe(4, -3, 0.5f, 0)};
    struct Case {
        float t, expected;
    };
    // Infinite times clamp like any other time outside the keys, and NaN, which lies on neither
    // side, yields the first key's value.
    const std::vector<Case> cases = {
        {-100, 5},
        {0, 5},
        {1, 5},
        {2, 9},
        {4, -3},
        {4.01f, -3},
        {1e9f, -3},
        {std::numeric_limits<float>::infinity(), -3},
        {-std::numeric_limits<float>::infinity(), 5},
        {std::numeric_limits<float>::quiet_NaN(), 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "t=" << k.t);
        EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.expected);
    }
    // Inside, the value moves continuously through the middle key.
    EXPECT_NEAR(c.Evaluate(2 - 1e-4f), 9.0f, 1e-2f);
    // The middle key's tangents are 1 and -1, so a step of 1e-4 moves the value by only about
    // 1e-4.
    EXPECT_NEAR(c.Evaluate(2 + 1e-4f), 9.0f, 1e-2f);
}

TEST(AnimationCurve, EmptySingleConstantAndSteppedCurves) {
    AnimationCurve empty;
    for (float t : {-1.0f, 0.0f, 0.5f, 3.0f})
        EXPECT_EQ(empty.Evaluate(t), 0.0f);

    // With one key there is no segment, so its tangents of 5 have no effect at any time.
    AnimationCurve single{Keyframe(2, 7, 5, 5)};
    for (float t : {-1.0f, 2.0f, 9.0f})
        EXPECT_EQ(single.Evaluate(t), 7.0f);

    AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
    for (float t : {-1.0f, 0.0f, 0.3f, 0.7f, 1.0f, 2.0f})
        EXPECT_FLOAT_EQ(constant.Evaluate(t), 3.0f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent on either side of a segment turns it into a step: the left value holds
    // until the right key's time is reached. At 0.99 the result is still 1, at 1.0 it is 5.
    AnimationCurve stepOut{Keyframe(0, 1, 0, inf), Keyframe(1, 5)};
    EXPECT_EQ(stepOut.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepOut.Evaluate(1.0f), 5.0f);
    AnimationCurve stepIn{Keyframe(0, 1), Keyframe(1, 5, inf, 0)};
    EXPECT_EQ(stepIn.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
    AnimationCurve c;
    // AddKey returns the index where the key landed, or -1 if it was refused. Adding time 0 after
    // time 1 therefore returns 0 again, and the earlier key moves up.
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(0.5f, 5), 1);
    EXPECT_EQ(c.AddKey(0.5f, 99), -1); // a key already sits there
    EXPECT_EQ(c.AddKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0].time, 0.0f);
    // Still 5, so the refused key with value 99 did not overwrite the one already there.
    EXPECT_EQ(c.keys()[1].value, 5.0f);
    EXPECT_EQ(c.keys()[2].time, 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5.0f);

    c.RemoveKey(1);
    c.RemoveKey(7); // out of range: nothing
    ASSERT_EQ(c.length(), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5.0f); // flat ease between 0 and 10

    // The constructor has to sort as well, or the lookups below would search segments that run
    // backwards in time.
    AnimationCurve unsorted{Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10)};
    EXPECT_EQ(unsorted.keys().front().time, 0.0f);
    EXPECT_EQ(unsorted.keys().back().time, 2.0f);
    EXPECT_FLOAT_EQ(unsorted(1), 10.0f);
    EXPECT_FLOAT_EQ(unsorted(-1), 0.0f);
}

} // namespace
} // namespace engine
