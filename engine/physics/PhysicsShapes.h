#pragma once

// The physics world's own pieces (not for use outside engine/physics): conversions to and from
// Bullet, layer and constraint helpers, and collider shapes scaled into world units.

#include "engine/core/Transform.h"
#include "engine/core/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 ToVec(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion ToQuat(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform Pose(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// Shapes thinner than this take no part in the simulation (a collider scaled to nothing).
inline constexpr float kDegenerate = 1e-5f;
// Contacts closer than this count as touching.
inline constexpr float kTouch = 1e-4f;
inline constexpr float kDefaultMargin = 0.04f;
inline constexpr float kMinMass = 1e-4f;

/// A layer number in range (anything else counts as the default layer 0).
int NormalLayer(int layer);
/// Whether bodies and colliders on these layers meet.
bool LayersCollide(int a, int b);
/// How many parents a transform has.
int Depth(const Transform* t);
/// 0 on the frozen position axes, 1 on the free ones.
Vector3 LinearFactor(RigidbodyConstraints c);
/// 0 on the frozen rotation axes, 1 on the free ones.
Vector3 AngularFactor(RigidbodyConstraints c);

// A shape scaled into world units, relative to its object's origin (object rotation frame).
struct ScaledShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vector3 offset{0, 0, 0};
    Vector3 halfExtents{0, 0, 0};
    float radius = 0;
    bool operator==(const ScaledShape&) const = default;
};

/// A collider's shape scaled by its object's lossy scale; `degenerate` when it is too thin to simulate.
ScaledShape Scale(const ColliderShape& s, const Vector3& lossy, bool& degenerate);
/// The Bullet shape of a scaled shape.
std::unique_ptr<btConvexInternalShape> MakeShape(const ScaledShape& s);
/// Half the thinnest extent of a shape.
float SmallestHalf(const ScaledShape& s);

} // namespace engine::detail
