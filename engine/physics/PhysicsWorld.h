#pragma once

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

#include <memory>
#include <vector>

namespace engine {

class Collider;
class Joint;
class Rigidbody;

/// The physics simulation of one running engine, on Bullet. It is created and hooked into the
/// frame when the first collider or body comes alive, and removed when the last one is torn down.
/// Each physics step it brings Bullet up to date with the components and transforms, steps the
/// bodies, writes dynamic bodies back to their transforms and reports trigger enters and exits.
///
/// Trigger rules: a pair is a trigger and another enabled collider on an active object (triggers
/// included) whose shapes touch, on layers that collide, not on the same object and not parts of the
/// same body. Enter and exit are each reported once per pair, to the enabled components of both
/// objects (the trigger's object first). A collider that is disabled or deactivated while inside
/// ends its pairs: the exit is reported at the next step to whichever side is still active. A
/// collider that is destroyed ends its pairs silently (no exit, to either side).
class PhysicsWorld final : public System {
public:
    /// An empty world for a runtime (the runtime makes and owns it: see Acquire).
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the running engine, nullptr when none exists.
    static PhysicsWorld* Current();
    /// The world of the running engine, created and hooked into its frame when missing.
    static PhysicsWorld* Acquire();

    /// Runs one physics step: sync, simulate, write back, report triggers.
    void PhysicsStep(float fixedDeltaTime) override;
    /// Drops every collider and body of an object that is being torn down.
    void OnObjectTornDown(GameObject& go) override;

    /// Number of physics steps run so far.
    long long stepCount() const { return stepCount_; }
    /// Number of collider, body and joint components known to the world.
    int registeredCount() const;
    /// Number of joints currently holding their bodies together in the simulation.
    int activeJointCount() const;

    /// Brings the colliders and bodies up to date with the transforms (done before every query).
    void SyncColliders();

    /// See Physics::SphereCastAll.
    std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                          float maxDistance, LayerMask mask,
                                          QueryTriggerInteraction triggers);
    /// See Physics::OverlapSphere.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                         QueryTriggerInteraction triggers);
    /// See Physics::RaycastAll.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       LayerMask mask, QueryTriggerInteraction triggers);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    struct Impl;

    static void ReleaseIfEmpty();

    void Register(Collider* c);
    void Unregister(Collider* c);
    void NoteDisabled(Collider* c);
    void Register(Rigidbody* b);
    void Unregister(Rigidbody* b);
    void Register(Joint* j);
    void Unregister(Joint* j);
    bool IsSleeping(const Rigidbody* b) const;
    Vector3 InverseInertiaTimes(const Rigidbody* b, const Vector3& torque) const;

    Runtime* runtime_;
    std::unique_ptr<Impl> impl_;
    long long stepCount_ = 0;
};

} // namespace engine
