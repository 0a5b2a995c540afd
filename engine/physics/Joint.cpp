/*
 * Keeps a Bullet constraint in step with each tracked Joint component. Sync looks up a joint's two
 * bodies and then drops, builds or keeps its constraint, while BodyRemoved drops constraints ahead
 * of a body leaving the world. An entry remembers the bodies its constraint was built on, which is
 * how Sync notices that one was exchanged. Build and Drop also set the joint's active_ flag, so it
 * follows whether a constraint exists.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void Joint::Awake() {
    if (PhysicsWorld* w = PhysicsWorld::Acquire()) w->Register(this);
}

void Joint::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(this);
    PhysicsWorld::ReleaseIfEmpty();
}

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Jointed bodies (ragdolls) settle and sleep sooner than lone ones: below these speeds for this long.
constexpr float kSleepLinear = 1.6f;
constexpr float kSleepAngular = 2.5f;
constexpr float kDeactivationTime = 0.8f;

// Bullet puts a body to sleep once its calm spell (the time it has been below its sleeping speeds)
// passes one time shared by every body. A jointed body's spell is moved on by the difference as it
// begins, so that it sleeps after kDeactivationTime.
void ShortenCalmSpell(btRigidBody* body) {
    // With a shared time of 2 s the head start is 1.2 s: a spell of 0.02 s becomes 1.22 s and has
    // about 0.8 s left to run. Being past the head start, it is not moved on again by later calls.
    // A spell of 0 means the body is not calm and is left alone.
    const btScalar headStart = gDeactivationTime - kDeactivationTime;
    const btScalar spell = body->getDeactivationTime();
    if (headStart > 0 && spell > 0 && spell < headStart) body->setDeactivationTime(spell + headStart);
}

btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

// A frame whose `primary` column (0 = x, 2 = z) is the given axis.
btMatrix3x3 BasisAlong(btVector3 axis, int primary) {
    // A zero axis cannot be normalized, so it falls back to x.
    if (axis.length2() < 1e-12f) axis = btVector3(1, 0, 0);
    axis.normalize();
    // Bullet fills p and q with unit vectors perpendicular to the axis and to each other, q being
    // axis cross p. Both column orders below are cyclic, so the basis stays right-handed.
    btVector3 p, q;
    btPlaneSpace1(axis, p, q);
    btMatrix3x3 m;
    if (primary == 0)
        m.setValue(axis.x(), p.x(), q.x(), axis.y(), p.y(), q.y(), axis.z(), p.z(), q.z());
    else
        m.setValue(p.x(), q.x(), axis.x(), p.y(), q.y(), axis.y(), p.z(), q.z(), axis.z());
    return m;
}

} // namespace

JointSet::JointSet(btDynamicsWorld& world) : world_(world) {}

// Constraints are taken out of the world here, so the world must outlive this set.
JointSet::~JointSet() {
    for (auto& e : entries_)
        Drop(*e);
}

void JointSet::Add(Joint* joint) {
    if (std::any_of(entries_.begin(), entries_.end(), [joint](const auto& e) { return e->joint == joint; }))
        return;
    auto e = std::make_unique<Entry>();
    e->joint = joint;
    entries_.push_back(std::move(e));
}

void JointSet::Remove(Joint* joint) {
    // The constraint has to leave the world while its entry still exists, since erasing the entry
    // frees it.
    for (auto& e : entries_)
        if (e->joint == joint) Drop(*e);
    std::erase_if(entries_, [joint](const auto& e) { return e->joint == joint; });
}

int JointSet::activeCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const auto& e) { return e->constraint != nullptr; }));
}

void JointSet::Drop(Entry& e) {
    // The world holds a plain pointer to the constraint, so it is removed there before reset()
    // destroys it.
    if (e.constraint) world_.removeConstraint(e.constraint.get());
    e.constraint.reset();
    e.a = e.b = nullptr;
    if (e.joint) e.joint->active_ = false;
}

void JointSet::BodyRemoved(const btRigidBody* body) {
    // The entry itself stays, which lets a later Sync build the constraint again.
    for (auto& e : entries_)
        if (e->constraint && (e->a == body || e->b == body)) Drop(*e);
}

void JointSet::Build(Entry& e, btRigidBody* a, btRigidBody* b) {
    Joint& j = *e.joint;
    Transform* t = j.transform();
    const Vector3 worldAxis = t->rotation() * j.axis;
    btTransform frame;
    frame.setOrigin(ToBt(t->TransformPoint(j.anchor)));
    // Bullet hinges turn about the z axis of their frame, whereas cone-twists twist about x.
    frame.setBasis(BasisAlong(ToBt(worldAxis), j.kind == Joint::Kind::Hinge ? 2 : 0));
    // One world frame is expressed in each body's local space. The two coincide at this moment,
    // which makes the current pose the rest pose.
    const btTransform inA = a->getWorldTransform().inverse() * frame;
    const btTransform inB = b->getWorldTransform().inverse() * frame;
    if (j.kind == Joint::Kind::Hinge) {
        auto hinge = std::make_unique<btHingeConstraint>(*a, *b, inA, inB);
        hinge->setLimit(j.lowLimit * kDegToRad, j.highLimit * kDegToRad);
        e.constraint = std::move(hinge);
    } else {
        auto cone = std::make_unique<btConeTwistConstraint>(*a, *b, inA, inB);
        cone->setLimit(j.swingSpan1 * kDegToRad, j.swingSpan2 * kDegToRad, j.twistSpan * kDegToRad);
        e.constraint = std::move(cone);
    }
    for (btRigidBody* body : {a, b}) {
        if (body->isStaticOrKinematicObject()) continue;
        body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    }
    // Bullet's second argument disables collisions between the linked bodies, hence the negation.
    world_.addConstraint(e.constraint.get(), !j.enableCollision);
    e.a = a;
    e.b = b;
    j.active_ = true;
}

void JointSet::Sync(const BodyLookup& bodyOf) {
    for (auto& ep : entries_) {
        Entry& e = *ep;
        Joint* j = e.joint;
        btRigidBody* a = nullptr;
        btRigidBody* b = nullptr;
        // A disabled joint leaves both pointers null, which makes it unusable below and drops its
        // constraint.
        if (j->isActiveAndEnabled()) {
            a = bodyOf(j->gameObject()->GetComponent<Rigidbody>());
            b = bodyOf(j->connectedBody.get());
        }
        const bool usable = a && b && a != b;
        // Dropping comes before building, so a joint whose body was exchanged gets its new
        // constraint within the same call.
        if (e.constraint && (!usable || a != e.a || b != e.b)) Drop(e);
        if (usable && !e.constraint) Build(e, a, b);
        if (e.constraint)
            for (btRigidBody* body : {a, b})
                if (!body->isStaticOrKinematicObject()) ShortenCalmSpell(body);
    }
}

} // namespace engine
