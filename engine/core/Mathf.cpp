/*
 * Does interpolation, stepping and rotation arithmetic on floats, vectors and quaternions, keeping
 * no state between calls. Angles enter and leave in degrees and become radians only around the
 * trigonometry. Directions or quaternions too short to normalise fall back to a zero vector or the
 * identity instead of dividing by almost nothing. Euler and EulerAngles share one rotation order,
 * y * x * z, and must change together because one undoes the other.
 */
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// Puts an angle in degrees into [0, 360).
float WrapDegrees(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to exactly 360, which has to become 0.
    if (a >= 360.0f) a -= 360.0f;
    return a + 0.0f; // turns -0 into 0
}

Quaternion NormalizedOrIdentity(const Quaternion& q) {
    float len = std::sqrt(glm::dot(q, q));
    // Written as a negated test so that a NaN length also gives the identity.
    if (!(len > 1e-12f)) return Quaternion(1, 0, 0, 0);
    return q / len;
}

} // namespace

float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // A reversed range works too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

Vector3 Mathf::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 diff = target - current;
    float sq = glm::dot(diff, diff);
    // The zero test avoids dividing by a zero length below; the sign test stops squaring from
    // making a negative maxDelta look like a positive one.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    return current + diff / std::sqrt(sq) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000, and has a floor near
    // 9.5e-7 so that values around zero can still match.
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * FLT_EPSILON);
    return std::fabs(b - a) < tolerance;
}

float Mathf::Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

float Mathf::Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

Vector3 Mathf::Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vector3 Mathf::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

Vector2 Mathf::Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vector3 Mathf::Normalize(const Vector3& v) {
    float len = glm::length(v);
    if (!(len > 1e-5f)) return Vector3(0, 0, 0);
    return v / len;
}

Quaternion Mathf::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalize(forward);
    if (f == Vector3(0, 0, 0)) return Quaternion(1, 0, 0, 0);
    Vector3 u = Normalize(up);
    Vector3 right = glm::cross(u, f);
    // The squared length is the squared sine of the angle between u and f; under a sine of 1e-5 no
    // reliable right axis is left.
    if (glm::dot(right, right) > 1e-10f) return glm::normalize(glm::quatLookAtLH(f, u));

    // Forward runs along up (or up is zero): turn +z onto forward the shortest way.
    const Vector3 z(0, 0, 1);
    float d = glm::dot(z, f);
    if (d < -0.99999f) return Quaternion(0, 0, 1, 0); // half a turn about y: facing -z
    Vector3 axis = glm::cross(z, f);
    // This is the half-angle quaternion before scaling: f equal to +z gives (2, 0, 0, 0), hence
    // the identity. Near -z all four parts approach zero, so that case returned earlier.
    return glm::normalize(Quaternion(1.0f + d, axis.x, axis.y, axis.z));
}

Quaternion Mathf::Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(x * Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(y * Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(z * Deg2Rad, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Quaternion Mathf::Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 Mathf::EulerAngles(const Quaternion& q) {
    // The matrix is Ry * Rx * Rz; m[column][row].
    glm::mat3 m = glm::mat3_cast(NormalizedOrIdentity(q));
    // Row y of the matrix is (cos x sin z, cos x cos z, -sin x): atan2 keeps x exact near +-90.
    const float sx = -m[2][1];
    const float cx = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    float x = std::atan2(sx, cx);
    float y = 0.0f;
    float z = 0.0f;
    if (cx > 5e-4f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Pitched straight up or down: y and z turn about the same axis, so z is folded into y.
        x = sx > 0.0f ? PI / 2 : -PI / 2;
        // With x at 90 only y - z can be recovered, so (90, 50, 20) comes back as (90, 30, 0); at
        // -90 it is y + z.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(x * Rad2Deg), WrapDegrees(y * Rad2Deg), WrapDegrees(z * Rad2Deg)};
}

Quaternion Mathf::AngleAxis(float angleDegrees, const Vector3& axis) {
    Vector3 n = Normalize(axis);
    if (n == Vector3(0, 0, 0)) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(angleDegrees * Deg2Rad, n);
}

Quaternion Mathf::QuatLerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    // b and -b are the same rotation; the one with a non-negative dot lies on the shorter way.
    Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    return NormalizedOrIdentity(a * (1.0f - t) + target * t);
}

Quaternion Mathf::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return NormalizedOrIdentity(glm::slerp(NormalizedOrIdentity(a), NormalizedOrIdentity(b), Clamp01(t)));
}

float Mathf::Angle(const Quaternion& a, const Quaternion& b) {
    // The rotation from a to b; atan2 keeps small angles exact where acos of the dot would not.
    Quaternion r = glm::conjugate(NormalizedOrIdentity(a)) * NormalizedOrIdentity(b);
    float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // v and r.w are the sine and cosine of half the angle. Dropping the sign of w keeps the result
    // within 180: v = 0.866 with w = -0.5 gives 120, not 240.
    return 2.0f * std::atan2(v, std::fabs(r.w)) * Rad2Deg;
}

Quaternion Mathf::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // A step of 30 towards a rotation 90 away gives t = 1/3; the equal case returned above, so
    // angle is not zero here.
    float t = std::min(1.0f, maxDegreesDelta / angle);
    return NormalizedOrIdentity(glm::slerp(NormalizedOrIdentity(from), NormalizedOrIdentity(to), t));
}

} // namespace engine
