#pragma once

// Internal to the physics world: the Bullet constraints behind the Joint components.

#include <functional>
#include <memory>
#include <vector>

class btDynamicsWorld;
class btRigidBody;
class btTypedConstraint;

namespace engine {

class Joint;
class Rigidbody;

/// The constraints of one physics world. A joint's constraint exists while both of its bodies are in
/// the simulation; it is dropped before either body leaves (Bullet requires that order) and built
/// again, at the bodies' current pose, when both are back.
class JointSet {
public:
    /// Maps a body component to its simulated body (null while it takes no part).
    using BodyLookup = std::function<btRigidBody*(const Rigidbody*)>;

    explicit JointSet(btDynamicsWorld& world);
    ~JointSet();
    JointSet(const JointSet&) = delete;
    JointSet& operator=(const JointSet&) = delete;

    /// Starts tracking a joint.
    void Add(Joint* joint);
    /// Stops tracking a joint and removes its constraint.
    void Remove(Joint* joint);
    /// Number of joints tracked.
    int size() const { return static_cast<int>(entries_.size()); }
    /// Number of constraints in the simulation.
    int activeCount() const;

    /// Builds, keeps or drops each joint's constraint to match its bodies (run before each step).
    void Sync(const BodyLookup& bodyOf);
    /// Removes every constraint that uses this body (run before the body leaves the world).
    void BodyRemoved(const btRigidBody* body);

private:
    struct Entry {
        Joint* joint = nullptr;
        btRigidBody* a = nullptr;
        btRigidBody* b = nullptr;
        std::unique_ptr<btTypedConstraint> constraint;
    };
    void Drop(Entry& e);
    void Build(Entry& e, btRigidBody* a, btRigidBody* b);

    btDynamicsWorld& world_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

} // namespace engine
