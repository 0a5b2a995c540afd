/*
 * Collects what callers ask of a body between physics steps. Forces and accelerations add up in
 * pending fields, moves and wake requests wait there too, while impulses and velocity changes
 * alter the stored velocities at once. Awake registers the body with the shared world and
 * OnDestroy takes it out.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

namespace {
float SafeMass(float m) {
    // Keeps divisions finite for zero or negative mass: mass 0 counts as 0.0001, so a force of 1
    // gives 10000.
    return std::max(m, 1e-4f);
}
} // namespace

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
    case ForceMode::Force:
        // Mass is read now, so changing it later leaves queued pushes alone; force 10 on mass 2
        // adds 5.
        pendingAcceleration_ += force / SafeMass(mass);
        break;
    case ForceMode::Acceleration:
        pendingAcceleration_ += force;
        break;
    case ForceMode::Impulse:
        velocity_ += force / SafeMass(mass);
        break;
    case ForceMode::VelocityChange:
        velocity_ += force;
        break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
    case ForceMode::Force:
        // Stays undivided, unlike a force, and apart from the angular accelerations.
        pendingTorque_ += torque;
        break;
    case ForceMode::Acceleration:
        pendingAngularAcceleration_ += torque;
        break;
    case ForceMode::Impulse: {
        PhysicsWorld* w = entry_ ? PhysicsWorld::Current() : nullptr;
        // Without a world entry there is no inertia to ask for, so mass stands in.
        angularVelocity_ += w ? w->InverseInertiaTimes(this, torque) : torque / SafeMass(mass);
        break;
    }
    case ForceMode::VelocityChange:
        angularVelocity_ += torque;
        break;
    }
}

void Rigidbody::MovePosition(const Vector3& p) {
    // A later call before the step replaces this target.
    pendingPosition_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    pendingRotation_ = glm::normalize(q);
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

bool Rigidbody::IsSleeping() const {
    PhysicsWorld* w = entry_ ? PhysicsWorld::Current() : nullptr;
    return w && w->IsSleeping(this);
}

void Rigidbody::WakeUp() {
    wakeRequested_ = true;
}

void Rigidbody::Awake() {
    if (PhysicsWorld* w = PhysicsWorld::Acquire()) w->Register(this);
}

void Rigidbody::OnDestroy() {
    // Uses Current, not Acquire, so teardown never creates a world; unregistering comes first so
    // the emptiness check no longer counts this body.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(this);
    PhysicsWorld::ReleaseIfEmpty();
}

} // namespace engine
