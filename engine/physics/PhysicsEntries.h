#pragma once

// What the physics world keeps for each collider and body, and the Bullet callbacks that read it
// (not for use outside engine/physics).

#include "engine/core/Object.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsShapes.h"

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <vector>

namespace engine::detail {

// What a Bullet object stands for (its user pointer).
struct Handle {
    bool isBody = false;
};

struct BodyEntry;

// How a collider takes part.
enum class ColliderRole {
    None,    // not simulated (disabled, inactive, degenerate)
    Trigger, // a trigger volume
    Static,  // a solid collider without a body of its own: blocks bodies, never moves by physics
    Member,  // a solid collider of the body on its object: a shape of the body's Bullet object
};

// A stamp no transform or object ever has (forces the first look-up).
inline constexpr unsigned long long kNeverSeen = ~0ull;

struct ColliderEntry : Handle {
    Collider* collider = nullptr;
    unsigned long long id = 0;
    ColliderRole role = ColliderRole::None;
    ScaledShape shape;
    int layer = 0;
    Rigidbody* attached = nullptr;
    Rigidbody* own = nullptr; // the body on the collider's own object, as of the last sync
    bool disabledSinceSync = false;
    // What the last sync saw, so that an unchanged collider costs only a few comparisons: the shape
    // as the component describes it and scaled (at the transform chain's stamp), the object's
    // components when its own body was looked up, and the parents and their components when the
    // body up the hierarchy was.
    ColliderShape rawShape;
    ScaledShape scaled;
    bool degenerate = false;
    unsigned long long scaledStamp = kNeverSeen;
    unsigned long long ownKey = kNeverSeen;
    unsigned long long ancestorsKey = kNeverSeen;
    std::vector<const Transform*> ancestors;
    Rigidbody* above = nullptr;
    // World placement of a trigger or static collider's own object, at the chain's stamp.
    unsigned long long placedStamp = kNeverSeen;
    Vector3 lastPosition{0, 0, 0};
    Quaternion lastRotation{1, 0, 0, 0};
    std::unique_ptr<btConvexInternalShape> btShape;
    std::unique_ptr<btCollisionObject> object; // triggers and static colliders only
    // A member's body and its place among the body's shapes.
    BodyEntry* body = nullptr;
};

struct BodyEntry : Handle {
    struct Signature {
        bool kinematic = false;
        float mass = 1;
        int layer = 0;
        std::vector<ScaledShape> shapes;
        // A lone shape off the body's origin on a body that never turns: the Bullet body is centred
        // on the shape (a plain shape, no compound) and placed that far from the transform.
        bool centredOnShape = false;
        bool operator==(const Signature&) const = default;
    };

    Rigidbody* body = nullptr;
    unsigned long long id = 0;
    Signature built;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btConvexInternalShape>> childShapes;
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> rb;
    bool hasShapes = false;
    // The member colliders, in the order of the built shapes (gathered each sync; a destroyed one is
    // null until the next).
    std::vector<ColliderEntry*> members;
    std::vector<ScaledShape> gathered;
    std::vector<ColliderEntry*> gatheredMembers;
    // Offset of the Bullet body's origin from the transform's, in the body's rotation frame.
    Vector3 centre{0, 0, 0};
    // Chain stamp of the transform when the Bullet body was last put where the transform is.
    unsigned long long placedStamp = kNeverSeen;

    // Placement of the transform after the last write-back (to notice game moves).
    Vector3 recordedPosition{0, 0, 0};
    Quaternion recordedRotation{1, 0, 0, 0};
    unsigned long long recordedVersion = 0;
    // Velocities as last read from the simulation (to notice game changes).
    Vector3 readVelocity{0, 0, 0};
    Vector3 readAngularVelocity{0, 0, 0};
    // Placement before the step (frozen axes are put back exactly).
    Vector3 preStepPosition{0, 0, 0};
    Quaternion preStepRotation{1, 0, 0, 0};
    // Where a kinematic body was sent this step.
    bool movedKinematic = false;
    Vector3 kinematicPosition{0, 0, 0};
    Quaternion kinematicRotation{1, 0, 0, 0};

    bool dynamic() const { return rb && !built.kinematic; }
    // The Bullet body's pose for a transform placement, and back.
    btTransform BulletPose(const Vector3& p, const Quaternion& q) const { return Pose(p + q * centre, q); }
    Vector3 TransformPosition(const btTransform& pose) const {
        return ToVec(pose.getOrigin()) - ToQuat(pose.getRotation()) * centre;
    }
};

inline const Handle* HandleOf(const btCollisionObject* o) {
    return static_cast<const Handle*>(o->getUserPointer());
}
/// The collider a Bullet object (and, for a body, its shape number `part`) stands for: null for a
/// body without member colliders.
inline const ColliderEntry* ColliderOf(const btCollisionObject* o, int part = -1) {
    const Handle* h = HandleOf(o);
    if (!h) return nullptr;
    if (!h->isBody) return static_cast<const ColliderEntry*>(h);
    const auto* b = static_cast<const BodyEntry*>(h);
    if (!b->hasShapes) return nullptr;
    if (part >= 0 && part < static_cast<int>(b->members.size())) return b->members[static_cast<size_t>(part)];
    return b->members.size() == 1 ? b->members.front() : nullptr;
}
/// World pose of a collider's shape middle (its own object's, or its body's shape).
btTransform WorldPose(const ColliderEntry& e);

// Which persistent pairs the simulation keeps: body against body and body against static collider.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const Handle* h0 = HandleOf(o0);
        const Handle* h1 = HandleOf(o1);
        if (!h0 || !h1) return false;
        if (!h0->isBody && !h1->isBody) return false;
        if (h0->isBody && h1->isBody) {
            auto* b0 = static_cast<const BodyEntry*>(h0);
            auto* b1 = static_cast<const BodyEntry*>(h1);
            if (!b0->hasShapes || !b1->hasShapes) return false;
            if (b0->built.kinematic && b1->built.kinematic) return false;
            return LayersCollide(b0->built.layer, b1->built.layer);
        }
        auto* b = static_cast<const BodyEntry*>(h0->isBody ? h0 : h1);
        auto* c = static_cast<const ColliderEntry*>(h0->isBody ? h1 : h0);
        if (!b->hasShapes || b->built.kinematic || c->role != ColliderRole::Static) return false;
        if (c->attached == b->body) return false; // a solid child collider of the body itself
        return LayersCollide(b->built.layer, c->layer);
    }
};

// Which colliders a query sees.
struct QueryFilter {
    LayerMask mask;
    QueryTriggerInteraction triggers;
    // Whether a Bullet object can stand for a collider this query sees (a body: any of its members).
    bool MayAccept(const btCollisionObject* o) const {
        const Handle* h = HandleOf(o);
        if (!h) return false;
        if (!h->isBody) return Accepts(static_cast<const ColliderEntry*>(h));
        const auto* b = static_cast<const BodyEntry*>(h);
        for (const ColliderEntry* c : b->members)
            if (c && Accepts(c)) return true;
        return false;
    }
    bool Accepts(const ColliderEntry* c) const {
        if (!c || c->role == ColliderRole::None) return false;
        if (c->role == ColliderRole::Trigger && triggers == QueryTriggerInteraction::Ignore) return false;
        return mask.Contains(c->layer);
    }
};

/// Exact overlap of two trigger-pair shapes in world space, for boxes and spheres (touching
/// counts). Much cheaper than a general contact query, which finds penetration depths the
/// triggers never use.
bool ShapesOverlap(const ColliderEntry& x, const ColliderEntry& y);

// Every collision object whose bounding box meets the given one.
struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Colliders touching a probe object, with one contact point each.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    QueryFilter filter;
    std::map<const ColliderEntry*, Vector3> touching;

    TouchCallback(const btCollisionObject* s, QueryFilter f) : self(s), filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && filter.MayAccept(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > kTouch) return 0;
        bool otherIsFirst = w0->getCollisionObject() != self;
        const btCollisionObject* other = otherIsFirst ? w0->getCollisionObject() : w1->getCollisionObject();
        const ColliderEntry* c = ColliderOf(other, otherIsFirst ? index0 : index1);
        if (filter.Accepts(c))
            touching.emplace(c, ToVec(otherIsFirst ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB()));
        return 0;
    }
};

} // namespace engine::detail
