#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <optional>

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyEntry;
}

/// Axes along or about which a body may not move; combine with | (world axes).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = (1u << 0) | (1u << 1) | (1u << 2),
    FreezeRotation = (1u << 3) | (1u << 4) | (1u << 5),
    FreezeAll = (1u << 6) - 1,
};

/// Union of two constraint sets.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
/// Common part of two constraint sets.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
/// Every constraint not in the set.
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll));
}
/// Adds constraints to a set.
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a | b;
}
/// Keeps only the constraints also in the other set.
constexpr RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a & b;
}
/// Whether every constraint of `flags` is in `set`.
constexpr bool HasConstraints(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) == flags;
}

/// How AddForce and AddTorque read their vector.
enum class ForceMode {
    Force,          ///< a force (newtons) acting over the next physics step: mass matters
    Acceleration,   ///< an acceleration acting over the next physics step: mass does not matter
    Impulse,        ///< a momentum change applied at once: mass matters
    VelocityChange, ///< a velocity change applied at once: mass does not matter
};

/// A simulated body. A dynamic body falls under gravity, collides with the solid colliders on
/// its object and drives its transform; moving its transform directly (or its parent's) teleports
/// it and keeps its velocity. A kinematic body follows its transform and pushes dynamic bodies.
class Rigidbody : public Component {
public:
    /// Mass in kilograms (used by Force and Impulse, and in collisions).
    float mass = 1.0f;
    /// Linear slowing per second (velocity shrinks by drag × step each step).
    float drag = 0.0f;
    /// Angular slowing per second.
    float angularDrag = 0.05f;
    /// Whether gravity pulls the body.
    bool useGravity = true;
    /// Whether the body follows its transform instead of being simulated.
    bool isKinematic = false;
    /// Frozen axes (world axes).
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    /// Fastest spin in radians per second; faster spins are slowed to it at each step.
    float maxAngularVelocity = 7.0f;

    /// Velocity in units per second.
    Vector3 velocity() const { return velocity_; }
    /// Sets the velocity (frozen axes drop their part at the next step).
    void SetVelocity(const Vector3& v);
    /// Spin in radians per second about the world axes.
    Vector3 angularVelocity() const { return angularVelocity_; }
    /// Sets the spin.
    void SetAngularVelocity(const Vector3& w);

    /// Pushes the body; VelocityChange and Impulse change the velocity at once. Ignored when kinematic.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Spins the body; VelocityChange and Impulse change the spin at once. Ignored when kinematic.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    /// Moves the body to a world position at the next physics step (a kinematic body sweeps there).
    void MovePosition(const Vector3& position);
    /// Turns the body to a world rotation at the next physics step.
    void MoveRotation(const Quaternion& rotation);

    /// World position of the body (its transform's).
    Vector3 position() const;
    /// World rotation of the body (its transform's).
    Quaternion rotation() const;

    /// Whether the simulation has put the body to rest.
    bool IsSleeping() const;
    /// Wakes a resting body.
    void WakeUp();

    void Awake() final;
    void OnDestroy() final;

private:
    friend class PhysicsWorld;
    detail::BodyEntry* entry_ = nullptr;
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    Vector3 pendingAcceleration_{0, 0, 0};
    Vector3 pendingTorque_{0, 0, 0};
    Vector3 pendingAngularAcceleration_{0, 0, 0};
    std::optional<Vector3> pendingPosition_;
    std::optional<Quaternion> pendingRotation_;
    bool wakeRequested_ = false;
};

} // namespace engine
