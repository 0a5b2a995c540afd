/*
 * Turns collider descriptions into world-sized shapes and Bullet shapes, and constraint flags into
 * per-axis factors. Scale produces the ScaledShape that MakeShape and SmallestHalf take.
 */
#include "engine/physics/PhysicsShapes.h"

#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

int NormalLayer(int layer) {
    return layer >= 0 && layer < kLayerCount ? layer : 0;
}

bool LayersCollide(int a, int b) {
    return !Physics::GetIgnoreLayerCollision(a, b);
}

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent())
        ++d;
    return d;
}

namespace {
// A factor multiplies a velocity axis by axis: with X frozen it is (0, 1, 1), so (3, 4, 5) becomes
// (0, 4, 5).
Vector3 Factor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
               RigidbodyConstraints z) {
    return Vector3(HasConstraints(c, x) ? 0.0f : 1.0f, HasConstraints(c, y) ? 0.0f : 1.0f,
                   HasConstraints(c, z) ? 0.0f : 1.0f);
}
} // namespace

Vector3 LinearFactor(RigidbodyConstraints c) {
    return Factor(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                  RigidbodyConstraints::FreezePositionZ);
}
Vector3 AngularFactor(RigidbodyConstraints c) {
    return Factor(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                  RigidbodyConstraints::FreezeRotationZ);
}

ScaledShape Scale(const ColliderShape& s, const Vector3& lossy, bool& degenerate) {
    ScaledShape out;
    out.kind = s.kind;
    // The offset keeps the sign of the scale, so a mirrored object mirrors its shape's middle,
    // while the sizes below use absolute values.
    out.offset = s.center * lossy;
    Vector3 a = glm::abs(lossy);
    if (s.kind == ColliderShape::Kind::Box) {
        out.halfExtents = glm::abs(s.size) * a * 0.5f;
        degenerate = std::min({out.halfExtents.x, out.halfExtents.y, out.halfExtents.z}) < kDegenerate;
    } else {
        // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 2, 3)
        // gives 1.5.
        out.radius = std::abs(s.radius) * std::max({a.x, a.y, a.z});
        degenerate = out.radius < kDegenerate;
    }
    return out;
}

std::unique_ptr<btConvexInternalShape> MakeShape(const ScaledShape& s) {
    if (s.kind == ColliderShape::Kind::Sphere) return std::make_unique<btSphereShape>(s.radius);
    auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
    float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    // The margin is held to a quarter of the thinnest half extent: a half extent of 0.05 gives
    // 0.0125 instead of 0.04.
    box->setMargin(std::min(kDefaultMargin, smallest * 0.25f));
    return box;
}

float SmallestHalf(const ScaledShape& s) {
    return s.kind == ColliderShape::Kind::Sphere
               ? s.radius
               : std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
}

} // namespace engine::detail
