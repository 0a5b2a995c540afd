#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace engine {

namespace {

btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vector3 ToVec(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Quaternion ToQuat(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
btTransform Pose(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// Shapes thinner than this take no part in the simulation (a collider scaled to nothing).
constexpr float kDegenerate = 1e-5f;
// Contacts closer than this count as touching.
constexpr float kTouch = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
constexpr float kMinMass = 1e-4f;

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

Vector3 Factor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
               RigidbodyConstraints z) {
    return Vector3(HasConstraints(c, x) ? 0.0f : 1.0f, HasConstraints(c, y) ? 0.0f : 1.0f,
                   HasConstraints(c, z) ? 0.0f : 1.0f);
}
Vector3 LinearFactor(RigidbodyConstraints c) {
    return Factor(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                  RigidbodyConstraints::FreezePositionZ);
}
Vector3 AngularFactor(RigidbodyConstraints c) {
    return Factor(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                  RigidbodyConstraints::FreezeRotationZ);
}

// A shape scaled into world units, relative to its object's origin (object rotation frame).
struct ScaledShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vector3 offset{0, 0, 0};
    Vector3 halfExtents{0, 0, 0};
    float radius = 0;
    bool operator==(const ScaledShape&) const = default;
};

ScaledShape Scale(const ColliderShape& s, const Vector3& lossy, bool& degenerate) {
    ScaledShape out;
    out.kind = s.kind;
    out.offset = s.center * lossy;
    Vector3 a = glm::abs(lossy);
    if (s.kind == ColliderShape::Kind::Box) {
        out.halfExtents = glm::abs(s.size) * a * 0.5f;
        degenerate = std::min({out.halfExtents.x, out.halfExtents.y, out.halfExtents.z}) < kDegenerate;
    } else {
        out.radius = std::abs(s.radius) * std::max({a.x, a.y, a.z});
        degenerate = out.radius < kDegenerate;
    }
    return out;
}

std::unique_ptr<btConvexInternalShape> MakeShape(const ScaledShape& s) {
    if (s.kind == ColliderShape::Kind::Sphere) return std::make_unique<btSphereShape>(s.radius);
    auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
    float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    box->setMargin(std::min(kDefaultMargin, smallest * 0.25f));
    return box;
}

float SmallestHalf(const ScaledShape& s) {
    return s.kind == ColliderShape::Kind::Sphere
               ? s.radius
               : std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
}

} // namespace

namespace detail {

// What a Bullet object stands for (its user pointer).
struct Handle {
    bool isBody = false;
};

// How a collider takes part.
enum class ColliderRole {
    None,    // not simulated (disabled, inactive, degenerate)
    Trigger, // a trigger volume
    Static,  // a solid collider without a body of its own: blocks bodies, never moves by physics
    Member,  // a solid collider of the body on its object: a shape in the body, plus a query proxy
};

struct ColliderEntry : Handle {
    Collider* collider = nullptr;
    unsigned long long id = 0;
    ColliderRole role = ColliderRole::None;
    ScaledShape shape;
    int layer = 0;
    Rigidbody* attached = nullptr;
    Rigidbody* own = nullptr; // the body on the collider's own object, as of the last sync
    bool disabledSinceSync = false;
    Vector3 lastPosition{0, 0, 0};
    Quaternion lastRotation{1, 0, 0, 0};
    std::unique_ptr<btConvexInternalShape> btShape;
    std::unique_ptr<btCollisionObject> object;
};

struct BodyEntry : Handle {
    struct Signature {
        bool kinematic = false;
        float mass = 1;
        int layer = 0;
        std::vector<ScaledShape> shapes;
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
    std::vector<ScaledShape> gathered; // shapes of the member colliders, gathered each step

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
};

} // namespace detail

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::ColliderRole;
using detail::Handle;

namespace {

const Handle* HandleOf(const btCollisionObject* o) {
    return static_cast<const Handle*>(o->getUserPointer());
}
const ColliderEntry* ColliderOf(const btCollisionObject* o) {
    const Handle* h = HandleOf(o);
    return h && !h->isBody ? static_cast<const ColliderEntry*>(h) : nullptr;
}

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
    bool Accepts(const btCollisionObject* o) const {
        const ColliderEntry* c = ColliderOf(o);
        if (!c || c->role == ColliderRole::None) return false;
        if (c->role == ColliderRole::Trigger && triggers == QueryTriggerInteraction::Ignore) return false;
        return mask.Contains(c->layer);
    }
};

// Exact overlap of two trigger-pair shapes in world space, for boxes and spheres (touching counts).
// Much cheaper than a general contact query, which finds penetration depths the triggers never use.
struct WorldShape {
    bool sphere = false;
    btVector3 center;
    btMatrix3x3 basis;
    btVector3 half; // box half extents
    float radius = 0;
};

WorldShape ShapeInWorld(const ColliderEntry& e) {
    WorldShape w;
    const btTransform& t = e.object->getWorldTransform();
    w.center = t.getOrigin();
    w.basis = t.getBasis();
    w.sphere = e.shape.kind == ColliderShape::Kind::Sphere;
    w.half = ToBt(e.shape.halfExtents);
    w.radius = e.shape.radius;
    return w;
}

bool SphereBoxOverlap(const WorldShape& s, const WorldShape& b) {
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
            absR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    }
    const float ea[3] = {a.half.x(), a.half.y(), a.half.z()};
    const float eb[3] = {b.half.x(), b.half.y(), b.half.z()};
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb + kTouch) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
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

bool ShapesOverlap(const ColliderEntry& x, const ColliderEntry& y) {
    const WorldShape a = ShapeInWorld(x);
    const WorldShape b = ShapeInWorld(y);
    if (a.sphere && b.sphere) {
        const float r = a.radius + b.radius + kTouch;
        return (a.center - b.center).length2() <= r * r;
    }
    if (a.sphere) return SphereBoxOverlap(a, b);
    if (b.sphere) return SphereBoxOverlap(b, a);
    return BoxBoxOverlap(a, b);
}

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
    std::function<bool(const ColliderEntry*)> accept;
    std::map<const ColliderEntry*, Vector3> touching;

    TouchCallback(const btCollisionObject* s, std::function<bool(const ColliderEntry*)> a)
        : self(s), accept(std::move(a)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        const ColliderEntry* c = ColliderOf(o);
        return c && accept(c);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > kTouch) return 0;
        bool otherIsFirst = w0->getCollisionObject() != self;
        const btCollisionObject* other = otherIsFirst ? w0->getCollisionObject() : w1->getCollisionObject();
        if (const ColliderEntry* c = ColliderOf(other))
            touching.emplace(c, ToVec(otherIsFirst ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB()));
        return 0;
    }
};

struct FoundHit {
    float fraction = 1;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
};

// Every collider a swept sphere touches (the closest hit per collider).
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    std::map<const ColliderEntry*, FoundHit> hits;
    explicit SweepCallback(QueryFilter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const ColliderEntry* c = ColliderOf(r.m_hitCollisionObject);
        if (!c) return 1;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        auto [it, fresh] = hits.try_emplace(c);
        if (fresh || r.m_hitFraction < it->second.fraction)
            it->second = FoundHit{r.m_hitFraction, ToVec(r.m_hitPointLocal), ToVec(n)};
        return 1; // keep the sweep's full length: every collider along it is wanted
    }
};

// Every collider a ray passes into (the closest hit per collider).
struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    std::map<const ColliderEntry*, FoundHit> hits;
    RayCallback(QueryFilter f, const btVector3& a, const btVector3& b) : filter(f), from(a), to(b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject; // marks the callback as having hit something
        const ColliderEntry* c = ColliderOf(r.m_collisionObject);
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        auto [it, fresh] = hits.try_emplace(c);
        if (fresh || r.m_hitFraction < it->second.fraction)
            it->second = FoundHit{r.m_hitFraction, ToVec(from.lerp(to, r.m_hitFraction)), ToVec(n)};
        return m_closestHitFraction;
    }
};

} // namespace

// ---- The world's state -----------------------------------------------------------------------

struct PhysicsWorld::Impl {
    using PairKey = std::pair<unsigned long long, unsigned long long>;
    struct Pair {
        Ref<Collider> a; // the one with the smaller id
        Ref<Collider> b;
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    JointSet joints{world};
    PairFilter pairFilter;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::map<PairKey, Pair> pairs;      // trigger pairs touching at the last step
    std::map<PairKey, Pair> endedPairs; // pairs ended by a disable, reported at the next step
    bool wakeAll = false;
    // Scratch space reused by every step.
    std::vector<std::pair<int, BodyEntry*>> writeOrder;
    AabbCollector candidates;
    std::vector<const ColliderEntry*> touching;

    Impl() {
        world.getPairCache()->setOverlapFilterCallback(&pairFilter);
        world.setGravity(ToBt(Physics::gravity()));
    }

    ~Impl() {
        for (auto& e : bodies) {
            RemoveBody(*e);
            e->body->entry_ = nullptr;
        }
        for (auto& e : colliders) {
            RemoveObject(*e);
            e->collider->entry_ = nullptr;
        }
    }

    static PairKey Key(unsigned long long x, unsigned long long y) {
        return x < y ? PairKey{x, y} : PairKey{y, x};
    }

    // -- objects of colliders --

    void RemoveObject(ColliderEntry& e) {
        if (e.object) world.removeCollisionObject(e.object.get());
        e.object.reset();
        e.btShape.reset();
    }

    void BuildObject(ColliderEntry& e) {
        e.btShape = MakeShape(e.shape);
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.btShape.get());
        e.object->setUserPointer(static_cast<Handle*>(&e));
        if (e.role != ColliderRole::Static)
            e.object->setCollisionFlags(e.object->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
        e.object->setWorldTransform(Pose(e.lastPosition, e.lastRotation));
        world.addCollisionObject(e.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    }

    // Moves a collider's object to its transform; true when it moved.
    bool PlaceObject(ColliderEntry& e) {
        Transform* t = e.collider->transform();
        Vector3 p = t->TransformPoint(e.collider->Shape().center);
        Quaternion q = t->rotation();
        bool moved = p != e.lastPosition || q != e.lastRotation;
        e.lastPosition = p;
        e.lastRotation = q;
        if (e.object && moved) {
            e.object->setWorldTransform(Pose(p, q));
            world.updateSingleAabb(e.object.get());
        }
        return moved;
    }

    void EndPairsOf(unsigned long long id) {
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->first.first == id || it->first.second == id) {
                endedPairs.insert(*it);
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
    }

    void DropPairsOf(unsigned long long id) {
        auto drop = [id](std::map<PairKey, Pair>& m) {
            std::erase_if(m, [id](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
        };
        drop(pairs);
        drop(endedPairs);
    }

    void SyncCollider(ColliderEntry& e) {
        Collider* c = e.collider;
        // A collider that stays switched off costs nothing (the dormant bone colliders of the living).
        if (e.role == ColliderRole::None && !e.disabledSinceSync && !c->isActiveAndEnabled()) return;
        GameObject* go = c->gameObject();
        bool degenerate = false;
        ScaledShape shape = Scale(c->Shape(), c->transform()->lossyScale(), degenerate);
        ColliderRole role = ColliderRole::None;
        Rigidbody* own = go->GetComponent<Rigidbody>();
        if (c->isActiveAndEnabled() && !degenerate) {
            bool ownLive = own && own->entry_ && own->isActiveAndEnabled();
            role = c->isTrigger ? ColliderRole::Trigger
                   : ownLive    ? ColliderRole::Member
                                : ColliderRole::Static;
        }
        // The body on the object itself, else the nearest one up the hierarchy.
        Transform* up = c->transform()->parent();
        e.attached = own ? own : up ? up->gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
        e.own = own;
        int layer = NormalLayer(go->layer);

        if (e.disabledSinceSync || (e.role != ColliderRole::None && role == ColliderRole::None))
            EndPairsOf(e.id);
        e.disabledSinceSync = false;

        bool moved = PlaceObject(e);
        if (role != e.role || !(shape == e.shape) || layer != e.layer) {
            if (e.role == ColliderRole::Static || role == ColliderRole::Static) wakeAll = true;
            RemoveObject(e);
            e.role = role;
            e.shape = shape;
            e.layer = layer;
            if (role != ColliderRole::None) BuildObject(e);
        } else if (moved && role == ColliderRole::Static) {
            wakeAll = true;
        }
    }

    void SyncColliders() {
        for (auto& e : colliders)
            SyncCollider(*e);
    }

    void PlaceColliders() {
        for (auto& e : colliders)
            if (e->object) PlaceObject(*e);
    }

    // -- bodies --

    void RemoveBody(BodyEntry& e) {
        if (e.rb) joints.BodyRemoved(e.rb.get()); // constraints leave before their bodies
        if (e.rb) world.removeRigidBody(e.rb.get());
        e.rb.reset();
        e.compound.reset();
        e.childShapes.clear();
        e.placeholder.reset();
        e.hasShapes = false;
    }

    void BuildBody(BodyEntry& e, BodyEntry::Signature sig, const btTransform& pose) {
        RemoveBody(e);
        e.built = std::move(sig);
        e.hasShapes = !e.built.shapes.empty();
        btCollisionShape* shape = nullptr;
        float smallest = 0.5f;
        if (e.hasShapes) {
            e.compound = std::make_unique<btCompoundShape>();
            smallest = 1e30f;
            for (const ScaledShape& s : e.built.shapes) {
                e.childShapes.push_back(MakeShape(s));
                btTransform local = btTransform::getIdentity();
                local.setOrigin(ToBt(s.offset));
                e.compound->addChildShape(local, e.childShapes.back().get());
                smallest = std::min(smallest, SmallestHalf(s));
            }
            shape = e.compound.get();
        } else {
            e.placeholder = std::make_unique<btSphereShape>(0.5f); // a body without colliders: it only falls
            shape = e.placeholder.get();
        }
        btScalar mass = e.built.kinematic ? 0.0f : std::max(e.built.mass, kMinMass);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        e.rb = std::make_unique<btRigidBody>(info);
        e.rb->setUserPointer(static_cast<Handle*>(&e));
        if (e.built.kinematic) {
            e.rb->setCollisionFlags(e.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            e.rb->setActivationState(DISABLE_DEACTIVATION);
        } else if (e.hasShapes) {
            e.rb->setCcdMotionThreshold(smallest);
            e.rb->setCcdSweptSphereRadius(smallest * 0.8f);
        }
        if (!e.hasShapes)
            e.rb->setCollisionFlags(e.rb->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addRigidBody(e.rb.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        e.readVelocity = e.body->velocity_;
        e.readAngularVelocity = e.body->angularVelocity_;
    }

    static bool TransformMoved(const BodyEntry& e, const Transform* t) {
        return t->version() != e.recordedVersion || t->position() != e.recordedPosition ||
               t->rotation() != e.recordedRotation;
    }

    void SyncBodies(float dt) {
        // Runs right after SyncColliders, so a member's own body is the one found there.
        for (auto& e : bodies)
            e->gathered.clear();
        for (auto& c : colliders)
            if (c->role == ColliderRole::Member) c->own->entry_->gathered.push_back(c->shape);

        for (auto& ep : bodies) {
            BodyEntry& e = *ep;
            Rigidbody* b = e.body;
            Transform* t = b->transform();
            e.movedKinematic = false;
            if (!b->isActiveAndEnabled()) {
                if (e.rb) RemoveBody(e);
                if (b->pendingPosition_) t->SetPosition(*b->pendingPosition_);
                if (b->pendingRotation_) t->SetRotation(*b->pendingRotation_);
                b->pendingPosition_.reset();
                b->pendingRotation_.reset();
                continue;
            }
            const bool kinematic = b->isKinematic;
            const float mass = b->mass;
            const int layer = NormalLayer(b->gameObject()->layer);

            Vector3 targetPos = b->pendingPosition_.value_or(t->position());
            Quaternion targetRot = b->pendingRotation_.value_or(t->rotation());
            bool moveRequested = b->pendingPosition_ || b->pendingRotation_;
            b->pendingPosition_.reset();
            b->pendingRotation_.reset();

            if (!e.rb || kinematic != e.built.kinematic || mass != e.built.mass || layer != e.built.layer ||
                e.gathered != e.built.shapes) {
                BuildBody(e, BodyEntry::Signature{kinematic, mass, layer, e.gathered},
                          Pose(targetPos, targetRot));
            } else if (e.built.kinematic) {
                e.rb->setWorldTransform(Pose(targetPos, targetRot)); // Bullet derives the push velocity
                world.updateSingleAabb(e.rb.get());
            } else if (moveRequested || TransformMoved(e, t)) {
                e.rb->setCenterOfMassTransform(Pose(targetPos, targetRot)); // a teleport; velocity kept
                e.rb->activate(true);
                world.updateSingleAabb(e.rb.get());
            }
            if (e.built.kinematic) {
                e.movedKinematic = moveRequested;
                e.kinematicPosition = targetPos;
                e.kinematicRotation = targetRot;
                b->pendingAcceleration_ = b->pendingTorque_ = b->pendingAngularAcceleration_ = Vector3(0);
                continue;
            }

            // Velocities: game changes, forces acting over the step, drag, spin limit, frozen axes.
            const Vector3 lin = LinearFactor(b->constraints);
            const Vector3 ang = AngularFactor(b->constraints);
            bool changed = b->velocity_ != e.readVelocity || b->angularVelocity_ != e.readAngularVelocity ||
                           b->pendingAcceleration_ != Vector3(0) || b->pendingTorque_ != Vector3(0) ||
                           b->pendingAngularAcceleration_ != Vector3(0) || b->wakeRequested_;
            Vector3 v = b->velocity_ + b->pendingAcceleration_ * dt;
            Vector3 torqueTerm = ToVec(e.rb->getInvInertiaTensorWorld() * ToBt(b->pendingTorque_));
            Vector3 w = b->angularVelocity_ + (torqueTerm + b->pendingAngularAcceleration_) * dt;
            b->pendingAcceleration_ = b->pendingTorque_ = b->pendingAngularAcceleration_ = Vector3(0);
            v *= std::clamp(1.0f - b->drag * dt, 0.0f, 1.0f);
            w *= std::clamp(1.0f - b->angularDrag * dt, 0.0f, 1.0f);
            float spin = glm::length(w);
            if (b->maxAngularVelocity >= 0 && spin > b->maxAngularVelocity) w *= b->maxAngularVelocity / spin;
            v *= lin;
            w *= ang;
            b->velocity_ = v;
            b->angularVelocity_ = w;
            e.rb->setLinearFactor(ToBt(lin));
            e.rb->setAngularFactor(ToBt(ang));
            e.rb->setLinearVelocity(ToBt(v));
            e.rb->setAngularVelocity(ToBt(w));
            e.rb->setGravity(b->useGravity ? ToBt(Physics::gravity()) : btVector3(0, 0, 0));
            if (changed || wakeAll) e.rb->activate(true);
            b->wakeRequested_ = false;
            const btTransform& now = e.rb->getWorldTransform();
            e.preStepPosition = ToVec(now.getOrigin());
            e.preStepRotation = ToQuat(now.getRotation());
        }
        wakeAll = false;
    }

    void WriteBack() {
        std::vector<std::pair<int, BodyEntry*>>& order = writeOrder;
        order.clear();
        for (auto& e : bodies)
            if (e->rb) order.emplace_back(Depth(e->body->transform()), e.get());
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto& [depth, e] : order) {
            Rigidbody* b = e->body;
            Transform* t = b->transform();
            if (e->built.kinematic) {
                if (e->movedKinematic) {
                    if (t->position() != e->kinematicPosition) t->SetPosition(e->kinematicPosition);
                    if (t->rotation() != e->kinematicRotation) t->SetRotation(e->kinematicRotation);
                }
                continue;
            }
            btTransform pose = e->rb->getWorldTransform();
            Vector3 p = ToVec(pose.getOrigin());
            Quaternion q = ToQuat(pose.getRotation());
            // Frozen axes stay exactly where they were (the integrator would round them).
            const Vector3 lin = LinearFactor(b->constraints);
            bool restored = false;
            for (int i = 0; i < 3; ++i)
                if (lin[i] == 0.0f && p[i] != e->preStepPosition[i]) {
                    p[i] = e->preStepPosition[i];
                    restored = true;
                }
            if (HasConstraints(b->constraints, RigidbodyConstraints::FreezeRotation) &&
                q != e->preStepRotation) {
                q = e->preStepRotation;
                restored = true;
            }
            if (restored) e->rb->setCenterOfMassTransform(Pose(p, q));
            if (t->position() != p) t->SetPosition(p);
            if (t->rotation() != q) t->SetRotation(q);
            b->velocity_ = ToVec(e->rb->getLinearVelocity()) * lin;
            b->angularVelocity_ = ToVec(e->rb->getAngularVelocity()) * AngularFactor(b->constraints);
            e->readVelocity = b->velocity_;
            e->readAngularVelocity = b->angularVelocity_;
        }
        for (auto& [depth, e] : order) {
            Transform* t = e->body->transform();
            e->recordedPosition = t->position();
            e->recordedRotation = t->rotation();
            e->recordedVersion = t->version();
        }
    }

    // -- triggers --

    bool TriggerPairAllowed(const ColliderEntry& trigger, const ColliderEntry& other) const {
        if (other.role == ColliderRole::None) return false;
        if (other.collider->gameObject() == trigger.collider->gameObject()) return false;
        if (other.attached && other.attached == trigger.attached) return false;
        return LayersCollide(trigger.layer, other.layer);
    }

    static void Notify(Collider& self, Collider& other, bool enter) {
        GameObject* go = self.gameObject();
        if (!go->activeInHierarchy()) return;
        for (Component* c : go->AllComponents()) {
            if (!self.IsAlive() || !other.IsAlive()) return;
            if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
            if (enter)
                c->OnTriggerEnter(other);
            else
                c->OnTriggerExit(other);
        }
    }

    static void Report(const Pair& pair, bool enter) {
        Collider* a = pair.a.get();
        Collider* b = pair.b.get();
        if (!a || !b) return; // one side was destroyed: its pairs end silently
        if (!a->isTrigger && b->isTrigger) std::swap(a, b);
        Notify(*a, *b, enter);
        Notify(*b, *a, enter);
    }

    void UpdateTriggers() {
        std::map<PairKey, Pair> now;
        for (auto& ep : colliders) {
            ColliderEntry& e = *ep;
            if (e.role != ColliderRole::Trigger || !e.object) continue;
            btVector3 lo, hi;
            e.object->getCollisionShape()->getAabb(e.object->getWorldTransform(), lo, hi);
            candidates.found.clear();
            world.getBroadphase()->aabbTest(lo, hi, candidates);
            touching.clear();
            for (const btCollisionObject* o : candidates.found) {
                if (o == e.object.get()) continue;
                const ColliderEntry* c = ColliderOf(o);
                if (!c || !c->object || !TriggerPairAllowed(e, *c)) continue;
                if (ShapesOverlap(e, *c)) touching.push_back(c);
            }
            for (const ColliderEntry* other : touching) {
                PairKey k = Key(e.id, other->id);
                Collider* first = e.id < other->id ? e.collider : other->collider;
                Collider* second = e.id < other->id ? other->collider : e.collider;
                now.try_emplace(k, Pair{Ref<Collider>(first), Ref<Collider>(second)});
            }
        }
        std::vector<Pair> exits;
        std::vector<Pair> enters;
        for (auto& [k, p] : endedPairs)
            exits.push_back(p);
        endedPairs.clear();
        for (auto& [k, p] : pairs)
            if (!now.count(k)) exits.push_back(p);
        for (auto& [k, p] : now)
            if (!pairs.count(k)) enters.push_back(p);
        pairs = std::move(now);
        for (const Pair& p : exits)
            Report(p, false);
        for (const Pair& p : enters)
            Report(p, true);
    }

    // -- queries --

    std::map<const ColliderEntry*, Vector3> Touching(btCollisionShape& shape, const Vector3& at,
                                                     const QueryFilter& filter) {
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(Pose(at, Quaternion(1, 0, 0, 0)));
        TouchCallback cb(&probe,
                         [&filter](const ColliderEntry* c) { return filter.Accepts(c->object.get()); });
        world.contactTest(&probe, cb);
        return std::move(cb.touching);
    }

    static std::vector<RaycastHit> Sorted(std::vector<std::pair<unsigned long long, RaycastHit>> found) {
        std::stable_sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
            return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                          : x.first < y.first;
        });
        std::vector<RaycastHit> out;
        out.reserve(found.size());
        for (auto& f : found)
            out.push_back(f.second);
        return out;
    }
};

// ---- Lifetime --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(&runtime), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->Find<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Acquire() {
    if (PhysicsWorld* w = Current()) return w;
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    PhysicsWorld& w = rt->Get<PhysicsWorld>();
    rt->AddSystem(&w);
    return &w;
}

void PhysicsWorld::ReleaseIfEmpty() {
    PhysicsWorld* w = Current();
    if (!w || w->registeredCount() > 0) return;
    w->runtime_->Release<PhysicsWorld>(); // unhooks and deletes the world
}

int PhysicsWorld::registeredCount() const {
    return static_cast<int>(impl_->colliders.size() + impl_->bodies.size()) + impl_->joints.size();
}

int PhysicsWorld::activeJointCount() const {
    return impl_->joints.activeCount();
}

void PhysicsWorld::Register(Joint* j) {
    impl_->joints.Add(j);
}

void PhysicsWorld::Unregister(Joint* j) {
    impl_->joints.Remove(j);
}

// ---- Registration ----------------------------------------------------------------------------

void PhysicsWorld::Register(Collider* c) {
    if (c->entry_) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = c;
    e->id = c->InstanceId();
    c->entry_ = e.get();
    impl_->colliders.push_back(std::move(e));
}

void PhysicsWorld::Unregister(Collider* c) {
    ColliderEntry* e = c->entry_;
    if (!e) return;
    impl_->DropPairsOf(e->id);
    if (e->role == ColliderRole::Static) impl_->wakeAll = true;
    impl_->RemoveObject(*e);
    c->entry_ = nullptr;
    std::erase_if(impl_->colliders, [e](const auto& p) { return p.get() == e; });
}

void PhysicsWorld::NoteDisabled(Collider* c) {
    if (c->entry_) c->entry_->disabledSinceSync = true;
}

void PhysicsWorld::Register(Rigidbody* b) {
    if (b->entry_) return;
    auto e = std::make_unique<BodyEntry>();
    e->isBody = true;
    e->body = b;
    e->id = b->InstanceId();
    b->entry_ = e.get();
    impl_->bodies.push_back(std::move(e));
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    BodyEntry* e = b->entry_;
    if (!e) return;
    impl_->RemoveBody(*e);
    b->entry_ = nullptr;
    std::erase_if(impl_->bodies, [e](const auto& p) { return p.get() == e; });
}

void PhysicsWorld::OnObjectTornDown(GameObject& go) {
    for (Component* c : go.AllComponents()) {
        if (auto* col = dynamic_cast<Collider*>(c))
            Unregister(col);
        else if (auto* body = dynamic_cast<Rigidbody*>(c))
            Unregister(body);
    }
}

bool PhysicsWorld::IsSleeping(const Rigidbody* b) const {
    return b->entry_ && b->entry_->rb && !b->entry_->built.kinematic && !b->entry_->rb->isActive();
}

Vector3 PhysicsWorld::InverseInertiaTimes(const Rigidbody* b, const Vector3& torque) const {
    if (b->entry_ && b->entry_->dynamic())
        return ToVec(b->entry_->rb->getInvInertiaTensorWorld() * ToBt(torque));
    return torque / std::max(b->mass, kMinMass);
}

// ---- The step --------------------------------------------------------------------------------

void PhysicsWorld::SyncColliders() {
    impl_->SyncColliders();
}

void PhysicsWorld::PhysicsStep(float dt) {
    ++stepCount_;
    impl_->world.setGravity(ToBt(Physics::gravity()));
    impl_->SyncColliders();
    impl_->SyncBodies(dt);
    impl_->joints.Sync([](const Rigidbody* b) { return b && b->entry_ ? b->entry_->rb.get() : nullptr; });
    impl_->world.stepSimulation(dt, 0);
    impl_->WriteBack();
    impl_->PlaceColliders();
    impl_->UpdateTriggers();
}

// ---- Queries ---------------------------------------------------------------------------------

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius,
                                                    const Vector3& direction, float maxDistance,
                                                    LayerMask mask, QueryTriggerInteraction triggers) {
    impl_->SyncColliders();
    QueryFilter filter{mask, triggers};
    btSphereShape sphere(std::max(radius, kDegenerate));
    std::vector<std::pair<unsigned long long, RaycastHit>> found;
    auto atStart = impl_->Touching(sphere, origin, filter);
    for (const auto& [c, point] : atStart)
        found.push_back({c->id, RaycastHit{c->collider, point, Vector3(0), 0.0f}});

    float distance = std::min(std::max(maxDistance, 0.0f), Physics::kMaxQueryDistance);
    float len = glm::length(direction);
    if (distance > 0 && len > 1e-6f) {
        Vector3 to = origin + direction / len * distance;
        SweepCallback cb(filter);
        impl_->world.convexSweepTest(&sphere, Pose(origin, Quaternion(1, 0, 0, 0)),
                                     Pose(to, Quaternion(1, 0, 0, 0)), cb);
        for (const auto& [c, hit] : cb.hits)
            if (!atStart.count(c))
                found.push_back(
                    {c->id, RaycastHit{c->collider, hit.point, hit.normal, hit.fraction * distance}});
    }
    return Impl::Sorted(std::move(found));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
    impl_->SyncColliders();
    btSphereShape sphere(std::max(radius, kDegenerate));
    auto touching = impl_->Touching(sphere, center, QueryFilter{mask, triggers});
    std::vector<const ColliderEntry*> entries;
    for (const auto& kv : touching)
        entries.push_back(kv.first);
    std::sort(entries.begin(), entries.end(), [](auto* x, auto* y) { return x->id < y->id; });
    std::vector<Collider*> out;
    for (auto* e : entries)
        out.push_back(e->collider);
    return out;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) {
    impl_->SyncColliders();
    float distance = std::min(std::max(maxDistance, 0.0f), Physics::kMaxQueryDistance);
    float len = glm::length(direction);
    if (distance <= 0 || len <= 1e-6f) return {};
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + direction / len * distance);
    RayCallback cb(QueryFilter{mask, triggers}, from, to);
    impl_->world.rayTest(from, to, cb);
    std::vector<std::pair<unsigned long long, RaycastHit>> found;
    for (const auto& [c, hit] : cb.hits)
        found.push_back({c->id, RaycastHit{c->collider, hit.point, hit.normal, hit.fraction * distance}});
    return Impl::Sorted(std::move(found));
}

} // namespace engine
