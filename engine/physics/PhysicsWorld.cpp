/*
 * Keeps a Bullet world in line with the registered colliders, bodies and joints, and reports
 * trigger contacts to the game. A step copies component state into Bullet, simulates, writes poses
 * and velocities back, and then compares the touching trigger pairs with those of the step before.
 * Queries use the same collider sync and then place the bodies, without simulating. Components and
 * their entries point at each other, so registering and unregistering must keep both sides in
 * line. Colliders are synced before bodies, because a body is built from the colliders that the
 * sync gave the Member role.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace engine {

// The shapes, entries and callbacks of PhysicsShapes.h and PhysicsEntries.h.
using namespace detail;

namespace {

// The largest version up a transform's chain of parents: it changes whenever anything on the chain
// moves, turns, scales or is re-parented.
unsigned long long ChainStamp(const Transform* t) {
    // A chain with versions 4, 9 and 7 gives 9. Callers compare the stamp for equality only, to
    // tell whether anything has to be recomputed.
    unsigned long long stamp = 0;
    for (; t; t = t->parent())
        stamp = std::max(stamp, t->version());
    return stamp;
}

// Bullet's world, boxing only what can have moved before each step: bodies that are awake (the
// sync wakes every body the game moves). Triggers and static colliders are boxed by the sync
// whenever their transforms move.
struct DynamicsWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            // upcast gives null for triggers and static colliders, which are plain collision
            // objects. A sleeping body keeps the box it already has.
            if (btRigidBody::upcast(o) && o->isActive()) updateSingleAabb(o);
        }
    }
};

} // namespace

// ---- The world's state -----------------------------------------------------------------------

struct PhysicsWorld::Impl {
    using PairKey = std::pair<unsigned long long, unsigned long long>;
    // The references, unlike raw pointers, let Report see that a collider has been destroyed since
    // the pair was stored.
    struct Pair {
        Ref<Collider> a; // the one with the smaller id
        Ref<Collider> b;
    };

    // Declaration order matters: the world is built from the members above it and the joints from
    // the world, and destruction runs the other way round.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    JointSet joints{world};
    PairFilter pairFilter;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    // Kept sorted by key, which the side-by-side walk in UpdateTriggers depends on.
    std::vector<std::pair<PairKey, Pair>> pairs; // trigger pairs touching at the last step, by key
    std::map<PairKey, Pair> endedPairs;          // pairs ended by a disable, reported at the next step
    // Set when a static collider appears, moves, changes or goes; the next SyncBodies then wakes
    // the dynamic bodies, since a sleeping one may have lost its support.
    bool wakeAll = false;
    // Scratch space reused by every step.
    std::vector<std::pair<int, BodyEntry*>> writeOrder;
    AabbCollector candidates;
    std::vector<const ColliderEntry*> touching;
    struct Touch {
        PairKey key;
        Collider* first;
        Collider* second;
    };
    std::vector<Touch> touches;
    std::vector<std::pair<PairKey, Pair>> nextPairs;

    Impl() {
        // The callback takes over the decision about pairs, which is why objects are added with
        // AllFilter for both group and mask.
        world.getPairCache()->setOverlapFilterCallback(&pairFilter);
        world.setGravity(ToBt(Physics::gravity()));
    }

    // Runs while the world and joints members still exist, so Bullet objects can be taken out
    // properly. Clearing entry_ keeps surviving components from pointing at freed entries.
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

    // Makes the key independent of the order of its arguments: (7, 3) and (3, 7) both give {3, 7}.
    static PairKey Key(unsigned long long x, unsigned long long y) {
        return x < y ? PairKey{x, y} : PairKey{y, x};
    }

    // -- objects of colliders --

    void RemoveObject(ColliderEntry& e) {
        // The object leaves the world before it and its shape are freed, because Bullet holds
        // plain pointers to both.
        if (e.object) world.removeCollisionObject(e.object.get());
        e.object.reset();
        e.btShape.reset();
    }

    // Makes the Bullet object from the entry's shape, role and last placement, so all three must
    // be set first; SyncCollider calls PlaceObject before this for that reason.
    void BuildObject(ColliderEntry& e) {
        e.btShape = MakeShape(e.shape);
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.btShape.get());
        // The cast to Handle fixes the address stored in the void pointer: HandleOf casts it
        // straight back to Handle, before the real entry type is known.
        e.object->setUserPointer(static_cast<Handle*>(&e));
        if (e.role != ColliderRole::Static)
            e.object->setCollisionFlags(e.object->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
        else // as Bullet keeps its own static bodies: a body asleep on it is not tested against it
            e.object->setActivationState(ISLAND_SLEEPING);
        e.object->setWorldTransform(Pose(e.lastPosition, e.lastRotation));
        world.addCollisionObject(e.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    }

    // Brings the placement of a trigger or static collider up to date with its transform chain
    // (looked at only when something on the chain changed); true when it moved.
    bool PlaceObject(ColliderEntry& e, unsigned long long stamp) {
        if (stamp == e.placedStamp) return false;
        e.placedStamp = stamp;
        Transform* t = e.collider->transform();
        // This is the world position of the shape's middle, not of the transform, so rawShape must
        // already be current.
        Vector3 p = t->TransformPoint(e.rawShape.center);
        Quaternion q = t->rotation();
        bool moved = p != e.lastPosition || q != e.lastRotation;
        e.lastPosition = p;
        e.lastRotation = q;
        // The stamp can change without the pose changing, for instance through a scale, and then
        // Bullet is left alone. Before the first build there is no object, and BuildObject uses
        // the stored pose instead.
        if (e.object && moved) {
            e.object->setWorldTransform(Pose(p, q));
            world.updateSingleAabb(e.object.get());
        }
        return moved;
    }

    // Moves the collider's pairs to endedPairs, so that the next UpdateTriggers reports their
    // exits. Erasing keeps the remaining pairs in key order.
    void EndPairsOf(unsigned long long id) {
        std::erase_if(pairs, [&](const auto& kv) {
            if (kv.first.first != id && kv.first.second != id) return false;
            endedPairs.insert(kv);
            return true;
        });
    }

    // Forgets the pairs without reporting them, including those already waiting in endedPairs;
    // used when the collider itself is unregistered.
    void DropPairsOf(unsigned long long id) {
        auto drop = [id](auto& m) {
            std::erase_if(m, [id](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
        };
        drop(pairs);
        drop(endedPairs);
    }

    // The nearest body up the hierarchy from `up`, looked up again only when a parent or a parent's
    // components changed since the last look-up.
    static Rigidbody* BodyAbove(ColliderEntry& e, Transform* up, Rigidbody* cached) {
        // The cache holds only if the chain has the same parents in the same order and the same
        // newest component version. The version alone could miss a re-parenting under objects
        // whose components are older.
        unsigned long long key = 0;
        size_t depth = 0;
        bool same = true;
        for (const Transform* a = up; a; a = a->parent(), ++depth) {
            key = std::max(key, a->gameObject()->componentsVersion());
            same = same && depth < e.ancestors.size() && e.ancestors[depth] == a;
        }
        if (same && depth == e.ancestors.size() && key == e.ancestorsKey) return cached;
        e.ancestors.clear();
        for (const Transform* a = up; a; a = a->parent())
            e.ancestors.push_back(a);
        e.ancestorsKey = key;
        return up ? up->gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
    }

    // Works out the collider's role, shape, layer and body from its components, and touches Bullet
    // only where these differ from the last sync. Roles set here decide what GatherMembers hands
    // to each body.
    void SyncCollider(ColliderEntry& e) {
        Collider* c = e.collider;
        const bool live = c->isActiveAndEnabled();
        // A collider that stays switched off costs nothing (the dormant bone colliders of the living).
        if (e.role == ColliderRole::None && !e.disabledSinceSync && !live) return;
        GameObject* go = c->gameObject();
        Transform* t = c->transform();
        const unsigned long long stamp = ChainStamp(t);
        const ColliderShape raw = c->Shape();
        if (stamp != e.scaledStamp || !(raw == e.rawShape)) {
            if (!(raw == e.rawShape)) e.placedStamp = kNeverSeen; // its middle may have moved
            e.scaled = Scale(raw, t->lossyScale(), e.degenerate);
            e.rawShape = raw;
            e.scaledStamp = stamp;
        }
        // The body on the object is looked up again only after its set of components changed;
        // e.own is trusted in between.
        if (go->componentsVersion() != e.ownKey) {
            e.own = go->GetComponent<Rigidbody>();
            e.ownKey = go->componentsVersion();
        }
        Rigidbody* own = e.own;
        ColliderRole role = ColliderRole::None;
        if (live && !e.degenerate) {
            // The entry_ test is a precondition for the Member role, because GatherMembers follows
            // own->entry_ without checking it. With its body disabled, a solid collider becomes a
            // static one.
            bool ownLive = own && own->entry_ && own->isActiveAndEnabled();
            role = c->isTrigger ? ColliderRole::Trigger
                   : ownLive    ? ColliderRole::Member
                                : ColliderRole::Static;
        }
        // The body on the object itself, else the nearest one up the hierarchy.
        if (!own) e.above = BodyAbove(e, t->parent(), e.above);
        // A body on the object itself counts as attached even while it is disabled; the search up
        // the hierarchy is for objects without one.
        e.attached = own ? own : e.above;
        int layer = NormalLayer(go->layer);

        // A collider switched off and on again between two syncs looks unchanged here, so the flag
        // is what ends its pairs. If it still touches, the game gets an exit followed by an enter.
        if (e.disabledSinceSync || (e.role != ColliderRole::None && role == ColliderRole::None))
            EndPairsOf(e.id);
        e.disabledSinceSync = false;

        // Members have no Bullet object of their own: they are shapes of their body's.
        const bool ownObject = role == ColliderRole::Trigger || role == ColliderRole::Static;
        // Must come before the rebuild below, which places the new object at the position and
        // rotation stored here.
        bool moved = ownObject && PlaceObject(e, stamp);
        if (role != e.role || !(e.scaled == e.shape) || layer != e.layer) {
            // Both the old and the new role count: a static collider that vanishes can leave
            // bodies hanging, and a new one can appear inside them.
            if (e.role == ColliderRole::Static || role == ColliderRole::Static) wakeAll = true;
            RemoveObject(e);
            e.role = role;
            e.shape = e.scaled;
            e.layer = layer;
            if (ownObject) BuildObject(e);
        } else if (moved && role == ColliderRole::Static) {
            wakeAll = true;
        }
    }

    void SyncColliders() {
        for (auto& e : colliders)
            SyncCollider(*e);
    }

    // Runs after WriteBack, so triggers and static colliders below a moving body follow it before
    // triggers are tested. The result of PlaceObject is ignored and its stamp kept, so being
    // carried along this way does not set wakeAll at the next sync.
    void PlaceColliders() {
        for (auto& e : colliders)
            if (e->object) PlaceObject(*e, ChainStamp(e->collider->transform()));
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
        e.centre = Vector3(0);
        e.placedStamp = kNeverSeen;
    }

    // A lone shape needs no compound when the body never turns (its middle can be the body's
    // origin) or when it is a box on the body's origin (same inertia either way).
    static bool PlainShape(const std::vector<ScaledShape>& shapes, RigidbodyConstraints constraints) {
        if (shapes.size() != 1) return false;
        return HasConstraints(constraints, RigidbodyConstraints::FreezeRotation) ||
               (shapes.front().kind == ColliderShape::Kind::Box && shapes.front().offset == Vector3(0));
    }

    // Replaces the Bullet body with one made from the signature. Velocity, factors and gravity are
    // left to SyncBodies, which sets them before each step.
    void BuildBody(BodyEntry& e, BodyEntry::Signature sig, const Vector3& position,
                   const Quaternion& rotation) {
        RemoveBody(e);
        e.built = std::move(sig);
        e.hasShapes = !e.built.shapes.empty();
        btCollisionShape* shape = nullptr;
        float smallest = 0.5f;
        if (e.hasShapes && e.built.centredOnShape) {
            const ScaledShape& s = e.built.shapes.front();
            e.childShapes.push_back(MakeShape(s));
            // BulletPose adds this offset and TransformPosition takes it off again: with offset
            // (0, 1, 0) and no rotation, a transform at (5, 0, 0) puts the Bullet body at (5, 1,
            // 0).
            e.centre = s.offset;
            shape = e.childShapes.back().get();
            smallest = SmallestHalf(s);
        } else if (e.hasShapes) {
            // Children go in as the shapes are listed, so child number i is member number i;
            // ColliderOf relies on this to name the collider that was hit.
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
        // Bullet treats mass 0 as immovable. That is wanted for kinematic bodies, while a dynamic
        // body with zero or negative mass is raised to kMinMass so that it still falls.
        btScalar mass = e.built.kinematic ? 0.0f : std::max(e.built.mass, kMinMass);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        // There is no motion state, so the start pose is given here and later poses are read
        // directly from the body.
        info.m_startWorldTransform = e.BulletPose(position, rotation);
        e.rb = std::make_unique<btRigidBody>(info);
        e.rb->setUserPointer(static_cast<Handle*>(&e));
        if (e.built.kinematic) {
            e.rb->setCollisionFlags(e.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body is kept from falling asleep, so updateAabbs goes on boxing it
            // wherever the game sends it.
            e.rb->setActivationState(DISABLE_DEACTIVATION);
        } else if (e.hasShapes) {
            // Moving further than the thinnest half extent in one step turns on Bullet's swept
            // test. Half extents (0.5, 0.1, 0.5) give a threshold of 0.1 and a swept sphere of
            // radius 0.08.
            e.rb->setCcdMotionThreshold(smallest);
            e.rb->setCcdSweptSphereRadius(smallest * 0.8f);
        }
        if (!e.hasShapes)
            e.rb->setCollisionFlags(e.rb->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addRigidBody(e.rb.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        // Velocities the component already has are not a game change. The new Bullet body starts
        // awake, so nothing is lost by not counting them.
        e.readVelocity = e.body->velocity_;
        e.readAngularVelocity = e.body->angularVelocity_;
    }

    static bool TransformMoved(const BodyEntry& e, const Transform* t) {
        // The version is the transform's own, so the world pose is compared too, which catches
        // moves that come from a parent.
        return t->version() != e.recordedVersion || t->position() != e.recordedPosition ||
               t->rotation() != e.recordedRotation;
    }

    // Collects each body's member colliders (right after SyncColliders, so a member's own body is
    // the one found there).
    void GatherMembers() {
        // Both lists are filled in step, so a shape and its collider share an index. Clearing
        // keeps their memory for the next sync.
        for (auto& e : bodies) {
            e->gathered.clear();
            e->gatheredMembers.clear();
        }
        for (auto& c : colliders) {
            if (c->role != ColliderRole::Member) {
                c->body = nullptr;
                continue;
            }
            // entry_ cannot be null here: SyncCollider gives the Member role only to a collider
            // whose own body has an entry.
            BodyEntry* b = c->own->entry_;
            c->body = b;
            b->gathered.push_back(c->shape);
            b->gatheredMembers.push_back(c.get());
        }
    }

    // Builds the Bullet body again when what it is made of changed (at the given placement); true
    // when it did. The members are taken over either way.
    bool RefreshBody(BodyEntry& e, const Vector3& position, const Quaternion& rotation) {
        Rigidbody* b = e.body;
        const int layer = NormalLayer(b->gameObject()->layer);
        const bool plain = PlainShape(e.gathered, b->constraints);
        // A lone box on the origin passes PlainShape with offset zero, so this holds just for a
        // lone offset shape on a body whose rotation is frozen.
        const bool centred = plain && e.gathered.front().offset != Vector3(0);
        bool rebuilt = false;
        // A null rb covers both the first build and a body that was disabled in between. Shapes
        // are compared in order, so a mere reordering of the colliders also rebuilds the body.
        if (!e.rb || b->isKinematic != e.built.kinematic || b->mass != e.built.mass ||
            layer != e.built.layer || centred != e.built.centredOnShape || e.gathered != e.built.shapes) {
            BuildBody(e, BodyEntry::Signature{b->isKinematic, b->mass, layer, e.gathered, centred}, position,
                      rotation);
            rebuilt = true;
        }
        // Needed even without a rebuild, because an equal shape may now belong to another
        // collider. The swap hands the old list back as scratch space.
        e.members.swap(e.gatheredMembers);
        return rebuilt;
    }

    // Before a query: every body stands where its transform is now.
    void PlaceBodiesForQuery() {
        GatherMembers();
        for (auto& ep : bodies) {
            BodyEntry& e = *ep;
            Rigidbody* b = e.body;
            // A disabled body's Bullet object can stay in the world until the next SyncBodies;
            // with no members the query filter passes over it.
            if (!b->isActiveAndEnabled()) {
                e.members.clear(); // its colliders are static ones until the body is back
                continue;
            }
            Transform* t = b->transform();
            const unsigned long long stamp = ChainStamp(t);
            if (RefreshBody(e, t->position(), t->rotation())) {
                e.placedStamp = stamp;
            } else if (stamp != e.placedStamp) {
                // Only the pose is set, and the recorded placement is left alone, so the next step
                // still notices the game's move and wakes the body.
                e.rb->setWorldTransform(e.BulletPose(t->position(), t->rotation()));
                world.updateSingleAabb(e.rb.get());
                e.placedStamp = stamp;
            }
        }
    }

    // Carries each body's component state into Bullet before the step: placement first, then, for
    // dynamic bodies, velocities and gravity. Pending moves and forces are used up here, so they
    // act on one step only.
    void SyncBodies(float dt) {
        GatherMembers();
        for (auto& ep : bodies) {
            BodyEntry& e = *ep;
            Rigidbody* b = e.body;
            Transform* t = b->transform();
            e.movedKinematic = false;
            if (!b->isActiveAndEnabled()) {
                if (e.rb) RemoveBody(e);
                e.members.clear();
                // There is no simulation to carry a requested move for a disabled body, so it goes
                // straight to the transform instead of being lost.
                if (b->pendingPosition_) t->SetPosition(*b->pendingPosition_);
                if (b->pendingRotation_) t->SetRotation(*b->pendingRotation_);
                b->pendingPosition_.reset();
                b->pendingRotation_.reset();
                continue;
            }
            // If only one of position and rotation was requested, the other comes from the
            // transform as it is now.
            Vector3 targetPos = b->pendingPosition_.value_or(t->position());
            Quaternion targetRot = b->pendingRotation_.value_or(t->rotation());
            bool moveRequested = b->pendingPosition_ || b->pendingRotation_;
            b->pendingPosition_.reset();
            b->pendingRotation_.reset();

            // The step brings every Bullet body's bounding box up to date itself.
            const bool rebuilt = RefreshBody(e, targetPos, targetRot);
            // A rebuilt body was already placed at the target by BuildBody, so neither branch is
            // needed for it.
            if (!rebuilt && e.built.kinematic) {
                e.rb->setWorldTransform(
                    e.BulletPose(targetPos, targetRot)); // Bullet derives the push velocity
            } else if (!rebuilt && (moveRequested || TransformMoved(e, t))) {
                // Also refreshes the world inertia tensor, which the torque term below reads for
                // the new rotation.
                e.rb->setCenterOfMassTransform(
                    e.BulletPose(targetPos, targetRot)); // a teleport; velocity kept
                e.rb->activate(true);
            }
            e.placedStamp = kNeverSeen; // placed for the step, not necessarily where the transform is
            if (e.built.kinematic) {
                e.movedKinematic = moveRequested;
                e.kinematicPosition = targetPos;
                e.kinematicRotation = targetRot;
                // Forces do not act on a kinematic body; dropping them keeps them from piling up
                // and acting all at once if it turns dynamic.
                b->pendingAcceleration_ = b->pendingTorque_ = b->pendingAngularAcceleration_ = Vector3(0);
                continue;
            }

            // Velocities: game changes, forces acting over the step, drag, spin limit, frozen axes.
            const Vector3 lin = LinearFactor(b->constraints);
            const Vector3 ang = AngularFactor(b->constraints);
            // Taken before the pending values are folded in and cleared. A sleeping body for which
            // this is false stays asleep, even though its velocities are set again below.
            bool changed = b->velocity_ != e.readVelocity || b->angularVelocity_ != e.readAngularVelocity ||
                           b->pendingAcceleration_ != Vector3(0) || b->pendingTorque_ != Vector3(0) ||
                           b->pendingAngularAcceleration_ != Vector3(0) || b->wakeRequested_;
            Vector3 v = b->velocity_ + b->pendingAcceleration_ * dt;
            // The world inverse inertia turns torque into angular acceleration, while
            // pendingAngularAcceleration_ is added as it is, without regard to inertia.
            Vector3 torqueTerm = ToVec(e.rb->getInvInertiaTensorWorld() * ToBt(b->pendingTorque_));
            Vector3 w = b->angularVelocity_ + (torqueTerm + b->pendingAngularAcceleration_) * dt;
            b->pendingAcceleration_ = b->pendingTorque_ = b->pendingAngularAcceleration_ = Vector3(0);
            // Drag 0.5 with dt 0.02 leaves 0.99 of the speed. The clamp stops a large drag from
            // reversing the motion: drag 100 would give 1 - 2 = -1 and is held at 0.
            v *= std::clamp(1.0f - b->drag * dt, 0.0f, 1.0f);
            w *= std::clamp(1.0f - b->angularDrag * dt, 0.0f, 1.0f);
            float spin = glm::length(w);
            // Scales the whole vector, so the spin axis stays: spin 14 with limit 7 is halved. A
            // negative limit means none.
            if (b->maxAngularVelocity >= 0 && spin > b->maxAngularVelocity) w *= b->maxAngularVelocity / spin;
            v *= lin;
            w *= ang;
            b->velocity_ = v;
            b->angularVelocity_ = w;
            e.rb->setLinearFactor(ToBt(lin));
            e.rb->setAngularFactor(ToBt(ang));
            e.rb->setLinearVelocity(ToBt(v));
            e.rb->setAngularVelocity(ToBt(w));
            // Set per body in each step, because the world's setGravity writes the common gravity
            // into active bodies, including those with useGravity off.
            e.rb->setGravity(b->useGravity ? ToBt(Physics::gravity()) : btVector3(0, 0, 0));
            if (changed || wakeAll) e.rb->activate(true);
            b->wakeRequested_ = false;
            // Read back from Bullet and not from the transform, so WriteBack compares two poses
            // that went through the same conversions.
            const btTransform& now = e.rb->getWorldTransform();
            e.preStepPosition = e.TransformPosition(now);
            e.preStepRotation = ToQuat(now.getRotation());
        }
        // Cleared after the loop, so that one changed static collider wakes all the dynamic bodies
        // and not just the first.
        wakeAll = false;
    }

    // Copies the simulated poses and velocities to the components and records what was written, so
    // that the next SyncBodies can tell the game's changes from its own.
    void WriteBack() {
        std::vector<std::pair<int, BodyEntry*>>& order = writeOrder;
        order.clear();
        for (auto& e : bodies)
            if (e->rb) order.emplace_back(Depth(e->body->transform()), e.get());
        // Parents go before children: setting a parent's transform carries its children along, so
        // a child body written first would be pushed off its simulated pose.
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto& [depth, e] : order) {
            Rigidbody* b = e->body;
            Transform* t = b->transform();
            if (e->built.kinematic) {
                // A kinematic body's transform is written only when a move was requested;
                // otherwise the transform was the source of the pose.
                if (e->movedKinematic) {
                    if (t->position() != e->kinematicPosition) t->SetPosition(e->kinematicPosition);
                    if (t->rotation() != e->kinematicRotation) t->SetRotation(e->kinematicRotation);
                }
                continue;
            }
            btTransform pose = e->rb->getWorldTransform();
            Vector3 p = e->TransformPosition(pose);
            Quaternion q = ToQuat(pose.getRotation());
            // The step's bounding box was swept from where the body started to where it was heading;
            // one that ended up elsewhere is boxed again for the queries and triggers after the step.
            if (p != e->preStepPosition || q != e->preStepRotation) world.updateSingleAabb(e->rb.get());
            // Frozen axes stay exactly where they were (the integrator would round them).
            const Vector3 lin = LinearFactor(b->constraints);
            bool restored = false;
            for (int i = 0; i < 3; ++i)
                if (lin[i] == 0.0f && p[i] != e->preStepPosition[i]) {
                    // With Y frozen at 2 and a simulated 1.9999999, the transform gets exactly 2,
                    // so tiny errors cannot add up over many steps.
                    p[i] = e->preStepPosition[i];
                    restored = true;
                }
            // Rotation is put back as a whole and only when it is entirely frozen; with single
            // frozen axes the angular factor alone holds them.
            if (HasConstraints(b->constraints, RigidbodyConstraints::FreezeRotation) &&
                q != e->preStepRotation) {
                q = e->preStepRotation;
                restored = true;
            }
            if (restored) {
                // Bullet gets the corrected pose too, or the next step would start from the
                // rounded one.
                e->rb->setCenterOfMassTransform(e->BulletPose(p, q));
                world.updateSingleAabb(e->rb.get());
            }
            // Equal values are not written, so a resting body does not set its transform again and
            // cause work for what depends on it.
            if (t->position() != p) t->SetPosition(p);
            if (t->rotation() != q) t->SetRotation(q);
            b->velocity_ = ToVec(e->rb->getLinearVelocity()) * lin;
            b->angularVelocity_ = ToVec(e->rb->getAngularVelocity()) * AngularFactor(b->constraints);
            // The next SyncBodies compares against exactly these values; a difference then means
            // that the game set a velocity.
            e->readVelocity = b->velocity_;
            e->readAngularVelocity = b->angularVelocity_;
        }
        // A second pass, because poses and chain stamps are final only once the transforms of all
        // the bodies have been written.
        for (auto& [depth, e] : order) {
            Transform* t = e->body->transform();
            e->recordedPosition = t->position();
            e->recordedRotation = t->rotation();
            e->recordedVersion = t->version();
            // A kinematic body stands where it was sent, which is where its transform is unless
            // the transform was moved after the move was asked for.
            if (!e->built.kinematic || e->movedKinematic ||
                (t->position() == e->kinematicPosition && t->rotation() == e->kinematicRotation))
                e->placedStamp = ChainStamp(t);
        }
    }

    // -- triggers --

    bool TriggerPairAllowed(const ColliderEntry& trigger, const ColliderEntry& other) const {
        if (other.role == ColliderRole::None) return false;
        if (other.collider->gameObject() == trigger.collider->gameObject()) return false;
        // The null test matters: two colliders without any body both have a null attached, yet may
        // form a pair.
        if (other.attached && other.attached == trigger.attached) return false;
        return LayersCollide(trigger.layer, other.layer);
    }

    // Calls the components on self's object one by one. A callback may destroy or disable things,
    // so both colliders are checked again before each call: a dead collider ends the loop, a dead
    // or disabled component is merely skipped.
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
        // The trigger's side hears first. With two triggers the order stays that of the ids.
        if (!a->isTrigger && b->isTrigger) std::swap(a, b);
        Notify(*a, *b, enter);
        Notify(*b, *a, enter);
    }

    // Finds the trigger pairs touching now, compares them with the last step's and reports the
    // differences. The broadphase box test gives candidates and ShapesOverlap decides. Expects
    // triggers and bodies to have been placed for this step already.
    void UpdateTriggers() {
        touches.clear();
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
                const Handle* h = HandleOf(o);
                if (!h) continue;
                if (!h->isBody) {
                    const auto* c = static_cast<const ColliderEntry*>(h);
                    if (c->object && TriggerPairAllowed(e, *c) && ShapesOverlap(e, *c)) touching.push_back(c);
                    continue;
                }
                // A body's box covers all its shapes, so the members are tested one by one and
                // each touching one makes its own pair.
                for (const ColliderEntry* c : static_cast<const BodyEntry*>(h)->members)
                    if (c && c->role == ColliderRole::Member && TriggerPairAllowed(e, *c) &&
                        ShapesOverlap(e, *c))
                        touching.push_back(c);
            }
            for (const ColliderEntry* other : touching) {
                // The smaller id goes first, in line with Key, so both finds of a pair of triggers
                // produce the same entry.
                Collider* first = e.id < other->id ? e.collider : other->collider;
                Collider* second = e.id < other->id ? other->collider : e.collider;
                touches.push_back({Key(e.id, other->id), first, second});
            }
        }
        // A pair found twice (two triggers) is the same pair.
        const auto byKey = [](const Touch& x, const Touch& y) { return x.key < y.key; };
        std::sort(touches.begin(), touches.end(), byKey);
        touches.erase(std::unique(touches.begin(), touches.end(),
                                  [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                      touches.end());
        // Exits and enters are gathered in local lists first, because callbacks may unregister
        // colliders and so change pairs and endedPairs.
        std::vector<Pair> exits;
        std::vector<Pair> enters;
        for (auto& [k, p] : endedPairs)
            exits.push_back(p);
        endedPairs.clear();
        // Both lists are in key order: walk them side by side; pairs still touching keep their entry.
        std::vector<std::pair<PairKey, Pair>>& now = nextPairs;
        now.clear();
        size_t old = 0;
        // With old keys {1,2}, {1,5}, {3,4} and new touches {1,5}, {2,6}: {1,2} exits, {1,5} is
        // kept, {2,6} enters, and {3,4} exits in the loop after this one.
        for (const Touch& t : touches) {
            for (; old < pairs.size() && pairs[old].first < t.key; ++old)
                exits.push_back(pairs[old].second);
            if (old < pairs.size() && pairs[old].first == t.key) {
                now.push_back(std::move(pairs[old++]));
                continue;
            }
            Pair p{Ref<Collider>(t.first), Ref<Collider>(t.second)};
            enters.push_back(p);
            now.emplace_back(t.key, std::move(p));
        }
        for (; old < pairs.size(); ++old)
            exits.push_back(pairs[old].second);
        // The new list is in place before any callback runs, so a collider unregistered by one has
        // its pairs dropped from the current list.
        pairs.swap(now);
        now.clear();
        // Exits go before enters, so a pair ended by a disable and touching again is reported in
        // that order.
        for (const Pair& p : exits)
            Report(p, false);
        for (const Pair& p : enters)
            Report(p, true);
    }
};

// ---- Lifetime --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(&runtime), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->Find<PhysicsWorld>() : nullptr;
}

// Returns the existing world or creates one and adds it to the runtime's systems; null when there
// is no runtime.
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
    // Colliders, bodies and joints all count, so the last of them to leave is what lets the world
    // go.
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
    // A second registration is ignored, so a component has at most one entry.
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
    // The slot is set to null and not erased: later members must keep their index, which is still
    // their child number in the body's compound.
    if (e->body)
        for (ColliderEntry*& m : e->body->members)
            if (m == e) m = nullptr;
    impl_->DropPairsOf(e->id);
    // Bodies may be asleep on this collider and would otherwise hang where it was.
    if (e->role == ColliderRole::Static) impl_->wakeAll = true;
    impl_->RemoveObject(*e);
    c->entry_ = nullptr;
    std::erase_if(impl_->colliders, [e](const auto& p) { return p.get() == e; });
}

// Leaves a mark for the next sync, which would not notice a collider that is disabled and enabled
// again in between.
void PhysicsWorld::NoteDisabled(Collider* c) {
    if (c->entry_) c->entry_->disabledSinceSync = true;
}

void PhysicsWorld::Register(Rigidbody* b) {
    if (b->entry_) return;
    auto e = std::make_unique<BodyEntry>();
    // Tells code that holds only a Handle that this one may be cast to BodyEntry.
    e->isBody = true;
    e->body = b;
    e->id = b->InstanceId();
    b->entry_ = e.get();
    impl_->bodies.push_back(std::move(e));
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    BodyEntry* e = b->entry_;
    if (!e) return;
    // The colliders outlive this entry, so their pointers to it are cleared before it is freed.
    for (ColliderEntry* m : e->members)
        if (m && m->body == e) m->body = nullptr;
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
    // Bodies that are kinematic or not built in Bullet yet count as awake.
    return b->entry_ && b->entry_->rb && !b->entry_->built.kinematic && !b->entry_->rb->isActive();
}

Vector3 PhysicsWorld::InverseInertiaTimes(const Rigidbody* b, const Vector3& torque) const {
    if (b->entry_ && b->entry_->dynamic())
        return ToVec(b->entry_->rb->getInvInertiaTensorWorld() * ToBt(torque));
    // Without a dynamic Bullet body there is no inertia tensor, so the mass stands in for it:
    // torque (4, 0, 0) at mass 2 gives (2, 0, 0).
    return torque / std::max(b->mass, kMinMass);
}

// ---- The step --------------------------------------------------------------------------------

void PhysicsWorld::SyncColliders() {
    // Roles and shapes come first, since placing the bodies gathers members from them. No time
    // passes here.
    impl_->SyncColliders();
    impl_->PlaceBodiesForQuery();
}

// The order is fixed: world gravity before SyncBodies sets it per body, colliders before bodies,
// bodies before the joints that link them, and the write-back before triggers are placed and
// tested.
void PhysicsWorld::PhysicsStep(float dt) {
    ++stepCount_;
    impl_->world.setGravity(ToBt(Physics::gravity()));
    impl_->SyncColliders();
    impl_->SyncBodies(dt);
    // Joints get the current Bullet bodies, which SyncBodies may just have rebuilt, or null for a
    // body that has none.
    impl_->joints.Sync([](const Rigidbody* b) { return b && b->entry_ ? b->entry_->rb.get() : nullptr; });
    // Zero substeps makes Bullet advance by exactly dt in one step, without splitting or
    // interpolating it.
    impl_->world.stepSimulation(dt, 0);
    impl_->WriteBack();
    impl_->PlaceColliders();
    impl_->UpdateTriggers();
}

// ---- Queries ---------------------------------------------------------------------------------

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius,
                                                    const Vector3& direction, float maxDistance,
                                                    LayerMask mask, QueryTriggerInteraction triggers) {
    // Each query syncs first, so it sees moves made by the game since the last step.
    SyncColliders();
    // The qualification is needed: inside the class the plain name would find this member
    // function.
    return detail::SphereCastAll(impl_->world, origin, radius, direction, maxDistance, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
    SyncColliders();
    return detail::OverlapSphere(impl_->world, center, radius, mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) {
    SyncColliders();
    return detail::RaycastAll(impl_->world, origin, direction, maxDistance, mask, triggers);
}

} // namespace engine
