/*
 * Works out where a collider entry's shape lies in the world and whether two such shapes touch.
 * ShapesOverlap turns both entries into world shapes through WorldPose, then picks the
 * sphere-sphere, sphere-box or box-box test. Each test widens its limit by kTouch, so shapes
 * separated by a gap within that tolerance count as touching.
 */
#include "engine/physics/PhysicsEntries.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

struct WorldShape {
    bool sphere = false;
    btVector3 center;
    btMatrix3x3 basis;
    btVector3 half; // box half extents
    float radius = 0;
};

WorldShape ShapeInWorld(const ColliderEntry& e) {
    WorldShape w;
    const btTransform t = WorldPose(e);
    w.center = t.getOrigin();
    w.basis = t.getBasis();
    w.sphere = e.shape.kind == ColliderShape::Kind::Sphere;
    w.half = ToBt(e.shape.halfExtents);
    w.radius = e.shape.radius;
    return w;
}

bool SphereBoxOverlap(const WorldShape& s, const WorldShape& b) {
    // The transpose of a rotation is its inverse, so this brings the sphere's centre into the
    // box's own axes. Clamping it to the half extents then gives the nearest point of the box; a
    // centre inside the box is its own nearest point, at distance 0.
    btVector3 local = b.basis.transpose() * (s.center - b.center);
    btVector3 closest(std::clamp(local.x(), -b.half.x(), b.half.x()),
                      std::clamp(local.y(), -b.half.y(), b.half.y()),
                      std::clamp(local.z(), -b.half.z(), b.half.z()));
    return (local - closest).length2() <= (s.radius + kTouch) * (s.radius + kTouch);
}

bool BoxBoxOverlap(const WorldShape& a, const WorldShape& b) {
    // Separating axes: the 3 + 3 face normals and the 9 edge cross products.
    float R[3][3], absR[3][3];
    const btVector3 d = b.center - a.center;
    float t[3];
    for (int i = 0; i < 3; ++i) {
        const btVector3 ai = a.basis.getColumn(i);
        t[i] = ai.dot(d);
        for (int j = 0; j < 3; ++j) {
            R[i][j] = ai.dot(b.basis.getColumn(j));
            // Nearly parallel edges have a cross product close to zero, leaving both sides of the
            // edge tests near zero. The small addition keeps rounding from reporting a false gap
            // there.
            absR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    }
    const float ea[3] = {a.half.x(), a.half.y(), a.half.z()};
    const float eb[3] = {b.half.x(), b.half.y(), b.half.z()};
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // Along a face normal of a, the boxes are apart when the distance between centres exceeds
        // both reaches together: half extents 1 and 1 at distance 3 leave a gap of 1.
        if (std::fabs(t[i]) > ea[i] + rb + kTouch) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        // The centre offset was stored in a's axes, so R projects it onto b's axis j.
        float tb = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tb) > ra + eb[j] + kTouch) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(tl) > ra + rb + kTouch) return false;
        }
    }
    return true;
}

} // namespace

btTransform WorldPose(const ColliderEntry& e) {
    // The entry's own collision object takes precedence, then the pose derived from its body, and
    // finally the last recorded pose.
    if (e.object) return e.object->getWorldTransform();
    if (e.body && e.body->rb) {
        btTransform local = btTransform::getIdentity();
        // The body's transform sits at its centre, so the offset is taken relative to that: offset
        // y 2 with centre y 0.5 gives 1.5.
        local.setOrigin(ToBt(e.shape.offset - e.body->centre));
        return e.body->rb->getWorldTransform() * local;
    }
    return Pose(e.lastPosition, e.lastRotation);
}

bool ShapesOverlap(const ColliderEntry& x, const ColliderEntry& y) {
    const WorldShape a = ShapeInWorld(x);
    const WorldShape b = ShapeInWorld(y);
    if (a.sphere && b.sphere) {
        const float r = a.radius + b.radius + kTouch;
        return (a.center - b.center).length2() <= r * r;
    }
    if (a.sphere) return SphereBoxOverlap(a, b);
    // The arguments are swapped because the helper expects the sphere first.
    if (b.sphere) return SphereBoxOverlap(b, a);
    return BoxBoxOverlap(a, b);
}

} // namespace engine::detail
