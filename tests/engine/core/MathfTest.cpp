/*
 * Pins down the numeric conventions of Mathf: +z is forward, +y is up, angles are in degrees, and
 * Euler rotations apply z, then x, then y. Rotations are judged by what they do to axis vectors or
 * by comparing quaternions without regard to sign. The scalar and vector tests cover clamped and
 * unclamped blending, bounded steps and small helpers. Quaternions are constructed with w first,
 * so (1, 0, 0, 0) is the identity.
 */
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// dot(q, q) is the squared length, so a tolerance of 1e-4 on it allows about 5e-5 on the length
// itself.
bool IsFiniteUnit(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           std::fabs(glm::dot(q, q) - 1.0f) < 1e-4f;
}

// Same rotation (q and -q turn vectors alike).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the absolute dot product is the cosine of half the angle between the
    // rotations, so this bound allows about 0.16 degrees.
    EXPECT_GT(std::fabs(glm::dot(a, b)), 1.0f - 1e-6f)
        << "a=(" << a.w << "," << a.x << "," << a.y << "," << a.z << ") b=(" << b.w << "," << b.x << ","
        << b.y << "," << b.z << ")";
}

TEST(MathfLookRotation, TurnsPlusZOntoForwardWithRightFromUpCrossForward) {
    struct Case {
        Vector3 forward;
        Vector3 right;
        Vector3 euler; // the same rotation as Euler angles
    };
    // Right is up x forward: (0, 1, 0) x (1, 0, 0) = (0, 0, -1), as in the second row.
    const std::vector<Case> cases = {
        {{0, 0, 1}, {1, 0, 0}, {0, 0, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, 90, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 180, 0}}, // facing the camera
        {{-1, 0, 0}, {0, 0, 1}, {0, 270, 0}},
        {{0, 0, 5}, {1, 0, 0}, {0, 0, 0}}, // length does not matter
        {{1, 0, 1}, {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}, {0, 45, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        Quaternion q = Mathf::LookRotation(c.forward);
        EXPECT_TRUE(IsFiniteUnit(q));
        // The expected forward is normalised because some rows pass a direction that is not of
        // unit length.
        ExpectNear(q * Vector3(0, 0, 1), glm::normalize(c.forward));
        ExpectNear(q * Vector3(0, 1, 0), {0, 1, 0});
        ExpectNear(q * Vector3(1, 0, 0), c.right);
        ExpectSameRotation(q, Mathf::Euler(c.euler));
    }
}

TEST(MathfLookRotation, UpIsOnlyAHintWhenNotPerpendicular) {
    // An up leaning towards forward still gives an upright rotation.
    Quaternion q = Mathf::LookRotation({1, 0, 0}, {1, 1, 0});
    // Forward is matched exactly and up is rebuilt at right angles to it: removing the part of (1,
    // 1, 0) along forward leaves (0, 1, 0).
    ExpectNear(q * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(q * Vector3(0, 1, 0), {0, 1, 0});
    ExpectNear(q * Vector3(1, 0, 0), {0, 0, -1});
}

TEST(MathfLookRotation, DegenerateInputGivesAUsableRotation) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // In the first five rows up is parallel or opposite to forward, and in the last it is zero.
    // Either way up x forward is the zero vector, and normalising that without a fallback would
    // produce NaN.
    const std::vector<Case> cases = {
        {{0, 1, 0}, {0, 1, 0}},  {{0, -1, 0}, {0, 1, 0}}, {{0, 3, 0}, {0, 1, 0}},
        {{0, 0, -1}, {0, 0, 1}}, {{0, 0, 1}, {0, 0, 1}},  {{1, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z << " up "
                     << c.up.x << "," << c.up.y << "," << c.up.z);
        Quaternion q = Mathf::LookRotation(c.forward, c.up);
        ASSERT_TRUE(IsFiniteUnit(q));
        ExpectNear(q * Vector3(0, 0, 1), glm::normalize(c.forward));
    }
    // Looking straight up is a pitch of -90 degrees; a zero direction keeps the identity.
    ExpectSameRotation(Mathf::LookRotation({0, 1, 0}), Mathf::Euler(-90, 0, 0));
    ExpectSameRotation(Mathf::LookRotation({0, 0, 0}), Quaternion(1, 0, 0, 0));
    // Turning to face the camera with up along the view axis stays upright (no half roll).
    ExpectNear(Mathf::LookRotation({0, 0, -1}, {0, 0, 1}) * Vector3(0, 1, 0), {0, 1, 0});
    // For a direction this short only a finite unit result is required, not a particular heading.
    EXPECT_TRUE(IsFiniteUnit(Mathf::LookRotation({1e-9f, 0, 0})));
}

TEST(MathfEuler, RotatesAboutZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // The {90, 0, 90} row traced: z lifts +x to +y, then x turns +y to +z, giving (0, 0, 1).
    const std::vector<Case> cases = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // a quarter turn about up faces +x
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}}, //
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // positive pitch looks down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // positive roll lifts +x to +y
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}}, // x before y (y first would give +x)
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // z before y (y first would give -z)
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // z before x (x first would give +y)
        {{0, 450, 0}, {0, 0, 1}, {1, 0, 0}},  // angles wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        Quaternion q = Mathf::Euler(c.euler.x, c.euler.y, c.euler.z);
        EXPECT_TRUE(IsFiniteUnit(q));
        ExpectNear(q * c.input, c.expected);
    }
}

TEST(MathfEuler, EulerAnglesReadsBackTheAnglesInZeroTo360) {
    // The pitches stay within 0 to 90 or 270 to 360. Beyond that the same rotation also has a
    // triple with a smaller pitch, so the input angles could not be expected back.
    const std::vector<Vector3> angles = {
        {0, 0, 0},  {30, 45, 60},  {10, 200, 350}, {300, 10, 20},  {0, 270, 0},
        {89, 0, 0}, {271, 359, 1}, {45, 90, 180},  {0, 0, 359.5f},
    };
    for (const Vector3& a : angles) {
        SCOPED_TRACE(::testing::Message() << "euler " << a.x << "," << a.y << "," << a.z);
        Vector3 back = Mathf::EulerAngles(Mathf::Euler(a));
        // Wider than the default tolerance, because near a pitch of 90 degrees, as in the 89 and
        // 271 rows, a tiny quaternion error becomes a much larger angle error.
        ExpectNear(back, a, 2e-2f);
    }
    // Negative and large inputs come back in [0, 360).
    ExpectNear(Mathf::EulerAngles(Mathf::Euler(-30, -45, -60)), {330, 315, 300}, 2e-2f);
    ExpectNear(Mathf::EulerAngles(Mathf::Euler(0, 720 + 10, 0)), {0, 10, 0}, 2e-2f);
}

TEST(MathfEuler, EulerAnglesRebuildsEveryRotationIncludingStraightUpAndDown) {
    // The pitch step of 45 lands on -90 and 90, where yaw and roll turn about the same axis and
    // cannot be told apart. The grid covers 9 * 7 * 5 = 315 triples.
    for (float x = -180; x <= 180; x += 45)
        for (float y = -180; y <= 180; y += 60)
            for (float z = -180; z <= 180; z += 75) {
                SCOPED_TRACE(::testing::Message() << "euler " << x << "," << y << "," << z);
                Quaternion q = Mathf::Euler(x, y, z);
                Vector3 e = Mathf::EulerAngles(q);
                for (float v : {e.x, e.y, e.z}) {
                    EXPECT_GE(v, 0.0f);
                    // The upper bound is exclusive. Adding 360 to a tiny negative angle such as
                    // -1e-6 rounds to 360.0f in float, which would fail here.
                    EXPECT_LT(v, 360.0f);
                }
                // Compares rotations rather than angles, since many triples describe the same
                // rotation when looking straight up or down.
                ExpectSameRotation(Mathf::Euler(e), q);
            }
}

TEST(MathfQuaternion, QuatLerpTakesTheShorterWayAndStaysUnit) {
    const Quaternion id(1, 0, 0, 0);
    const Quaternion quarter = Mathf::Euler(0, 90, 0);
    // +z turned by 45 degrees about y: (sin 45, 0, cos 45).
    const Vector3 halfway(std::sqrt(0.5f), 0, std::sqrt(0.5f));

    // The same target written as its negation must still be reached through 45 degrees.
    for (const Quaternion& target : {quarter, -quarter}) {
        // The dot product of id and -quarter is negative; blending without flipping one sign would
        // swing through the long way round.
        Quaternion mid = Mathf::QuatLerp(id, target, 0.5f);
        EXPECT_TRUE(IsFiniteUnit(mid));
        ExpectNear(mid * Vector3(0, 0, 1), halfway);
    }
    // Half a turn apart: the plain blend has length 0.707, the result is normalised.
    EXPECT_TRUE(IsFiniteUnit(Mathf::QuatLerp(id, Mathf::Euler(0, 180, 0), 0.5f)));
    // t is clamped.
    ExpectSameRotation(Mathf::QuatLerp(id, quarter, 2.0f), quarter);
    ExpectSameRotation(Mathf::QuatLerp(id, quarter, -1.0f), id);
    ExpectSameRotation(Mathf::QuatLerp(id, quarter, 1.0f), quarter);
}

TEST(MathfQuaternion, SlerpAngleAndRotateTowards) {
    const Quaternion id(1, 0, 0, 0);
    const Quaternion quarter = Mathf::Euler(0, 90, 0);
    ExpectSameRotation(Mathf::Slerp(id, quarter, 0.5f), Mathf::Euler(0, 45, 0));
    // One third of 90 degrees is 30, also when the target is given as its negation.
    ExpectSameRotation(Mathf::Slerp(id, -quarter, 1.0f / 3.0f), Mathf::Euler(0, 30, 0));
    ExpectSameRotation(Mathf::Slerp(id, quarter, 5.0f), quarter);

    EXPECT_NEAR(Mathf::Angle(id, quarter), 90.0f, 1e-3f);
    EXPECT_NEAR(Mathf::Angle(id, -quarter), 90.0f, 1e-3f);
    EXPECT_NEAR(Mathf::Angle(quarter, -quarter), 0.0f, 1e-3f);
    EXPECT_NEAR(Mathf::Angle(id, Mathf::Euler(0, 0, 180)), 180.0f, 1e-3f);
    // The cosine of half this angle is about 1 - 1e-7, close to the resolution of float, so taking
    // acos of a float dot product would miss by more than the 1e-3 allowed.
    EXPECT_NEAR(Mathf::Angle(id, Mathf::Euler(0.05f, 0, 0)), 0.05f, 1e-3f);

    Quaternion step = Mathf::RotateTowards(id, quarter, 30.0f);
    EXPECT_NEAR(Mathf::Angle(id, step), 30.0f, 1e-3f);
    EXPECT_NEAR(Mathf::Angle(step, quarter), 60.0f, 1e-3f);
    // A step larger than the remaining angle ends on the target instead of passing it.
    ExpectSameRotation(Mathf::RotateTowards(id, quarter, 500.0f), quarter);

    // The axis has length 2, so it must be normalised before use.
    ExpectNear(Mathf::AngleAxis(90, {0, 2, 0}) * Vector3(0, 0, 1), {1, 0, 0});
}

TEST(MathfScalar, LerpClampsAndLerpUnclampedDoesNot) {
    struct Case {
        float a, b, t, lerp, unclamped;
    };
    // Falling ranges work as well: 10 + 0.1 * (0 - 10) = 9.
    const std::vector<Case> cases = {
        {0, 10, 0.25f, 2.5f, 2.5f}, {0, 10, -1, 0, -10}, {0, 10, 2, 10, 20},
        {10, 0, 0.1f, 9, 9},        {5, 5, 3, 5, 5},     {-4, 4, 1, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " " << c.b << " " << c.t);
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.lerp);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    }
    ExpectNear(Mathf::Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), 1.5f), {2, 4, 6});
    ExpectNear(Mathf::Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), 0.5f), {1, 2, 3});
    ExpectNear(Mathf::LerpUnclamped(Vector3(0, 0, 0), Vector3(2, 4, 6), 1.5f), {3, 6, 9});
    Vector2 v = Mathf::Lerp(Vector2(0, 0), Vector2(2, 4), -3.0f);
    EXPECT_EQ(v, Vector2(0, 0));

    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // A reversed range still measures from the first argument: (15 - 20) / (10 - 20) = 0.5.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 15), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 0), 0.0f);
    // An empty range gives 0 rather than dividing by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 10), 0.0f);
}

TEST(MathfScalar, MoveTowardsNeverOvershoots) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // maxDelta is a distance without direction: from 10 towards 0 by 3 gives 7. A step of 0 leaves
    // the value where it is.
    const std::vector<Case> cases = {
        {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {0, -1, 5, -1}, {5, 5, 1, 5}, {0, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }

    float x = 0;
    for (int i = 0; i < 10; ++i) {
        x = Mathf::MoveTowards(x, 1.0f, 0.3f);
        EXPECT_LE(x, 1.0f);
    }
    // The fourth step gets there (0.3, 0.6, 0.9, 1) and the rest stay put. Exact equality holds
    // only if the target itself is returned, not a rounded sum.
    EXPECT_EQ(x, 1.0f);

    // The distance is 5, so a step of 2 covers 2/5 of the way: (1.2, 1.6, 0).
    ExpectNear(Mathf::MoveTowards(Vector3(0, 0, 0), Vector3(3, 4, 0), 2.0f), {1.2f, 1.6f, 0});
    EXPECT_EQ(Mathf::MoveTowards(Vector3(0, 0, 0), Vector3(3, 4, 0), 5.0f), Vector3(3, 4, 0));
    EXPECT_EQ(Mathf::MoveTowards(Vector3(0, 0, 0), Vector3(3, 4, 0), 50.0f), Vector3(3, 4, 0));
    // With no distance left there is no direction to divide by, and the target must still come
    // back.
    EXPECT_EQ(Mathf::MoveTowards(Vector3(1, 1, 1), Vector3(1, 1, 1), 1.0f), Vector3(1, 1, 1));
    Vector3 p(0, 0, 0);
    for (int i = 0; i < 30; ++i) {
        // The target is sqrt(1 + 4 + 4) = 3 away, so steps of 0.7 reach it on the fifth pass; the
        // other passes check that it stays there.
        p = Mathf::MoveTowards(p, Vector3(-1, 2, 2), 0.7f);
        EXPECT_LE(Mathf::Distance(p, Vector3(0, 0, 0)), 3.0f + 1e-5f);
    }
    EXPECT_EQ(p, Vector3(-1, 2, 2));
}

TEST(MathfScalar, SmallHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-7, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(2, 0, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(0.25f), 0.25f);

    // Zero counts as positive, so the result is never 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);

    // The tolerance grows with the size of the values: a gap of 0.5 is equal at 1e6, while 1e-3 is
    // a difference at 0 and at 1.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-3f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));

    EXPECT_NEAR(90.0f * Mathf::Deg2Rad, Mathf::PI / 2, 1e-6f);
    EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);

    ExpectNear(Mathf::Normalize({3, 0, 4}), {0.6f, 0, 0.8f});
    EXPECT_EQ(Mathf::Normalize({0, 0, 0}), Vector3(0, 0, 0));
    // A vector this short is treated as zero instead of being scaled up to unit length.
    EXPECT_EQ(Mathf::Normalize({1e-7f, 0, 0}), Vector3(0, 0, 0));
}

} // namespace
} // namespace engine
