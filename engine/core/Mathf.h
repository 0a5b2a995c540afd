#pragma once

#include "engine/core/Types.h"

namespace engine {

/// Scalar, vector and rotation helpers of the game's left-handed, y-up world.
class Mathf {
public:
    /// Pi, as a float.
    static constexpr float PI = 3.14159265358979323846f;
    /// Multiply degrees by this to get radians.
    static constexpr float Deg2Rad = PI / 180.0f;
    /// Multiply radians by this to get degrees.
    static constexpr float Rad2Deg = 180.0f / PI;

    /// The value limited to [min, max].
    static float Clamp(float value, float min, float max);
    /// The integer limited to [min, max].
    static int Clamp(int value, int min, int max);
    /// The value limited to [0, 1].
    static float Clamp01(float value);
    /// The point at t between a and b, with t limited to [0, 1].
    static float Lerp(float a, float b, float t);
    /// The point at t on the line through a and b, t not limited.
    static float LerpUnclamped(float a, float b, float t);
    /// Where value lies between a and b, as a fraction in [0, 1] (0 when a equals b).
    static float InverseLerp(float a, float b, float value);
    /// Steps current towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    /// Steps a point towards target by at most maxDelta of distance, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
    /// Whether two floats are equal up to a small relative tolerance.
    static bool Approximately(float a, float b);
    /// 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value);

    /// Straight-line distance between two points.
    static float Distance(const Vector3& a, const Vector3& b);
    /// The point at t between a and b, with t limited to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    /// The point at t on the line through a and b, t not limited.
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    /// The point at t between a and b, with t limited to [0, 1].
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    /// The direction of v with length 1, or the zero vector when v is (nearly) zero.
    static Vector3 Normalize(const Vector3& v);

    /// The rotation that turns +z onto forward with +y as close to up as possible.
    /// A zero forward gives the identity; a forward parallel to up turns +z the shortest way.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
    /// The rotation of Euler angles in degrees: about z, then about x, then about y.
    static Quaternion Euler(float x, float y, float z);
    /// The rotation of Euler angles in degrees (x, y, z).
    static Quaternion Euler(const Vector3& degrees);
    /// Euler angles in degrees, each in [0, 360), that Euler turns back into the rotation.
    static Vector3 EulerAngles(const Quaternion& q);
    /// The rotation of angleDegrees about an axis.
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
    /// Normalised linear blend from a to b the shorter way, with t limited to [0, 1].
    static Quaternion QuatLerp(const Quaternion& a, const Quaternion& b, float t);
    /// Spherical blend from a to b the shorter way, with t limited to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    /// The angle in degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Turns from towards to by at most maxDegreesDelta degrees, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

} // namespace engine
