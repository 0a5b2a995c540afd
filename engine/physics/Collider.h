#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderEntry;
}

/// The solid shape a collider describes, in its object's local units (before scale).
struct ColliderShape {
    /// Kind of shape.
    enum class Kind { Box, Sphere };
    /// Which shape.
    Kind kind = Kind::Box;
    /// Offset of the shape's middle from the object's origin.
    Vector3 center{0, 0, 0};
    /// Edge lengths of a box.
    Vector3 size{1, 1, 1};
    /// Radius of a sphere.
    float radius = 0.5f;
    bool operator==(const ColliderShape&) const = default;
};

/// Base of the physics shapes. A solid collider on an object with a Rigidbody moves with the body;
/// one without a body stays where its transform puts it (floors, walls). A trigger collider
/// pushes nothing and reports colliders entering and leaving it to both objects' components
/// (OnTriggerEnter / OnTriggerExit) in the physics step. Tag and layer come from the object.
class Collider : public Component {
public:
    /// Whether this is a trigger volume (reports overlaps, blocks nothing).
    bool isTrigger = false;

    /// The body this collider belongs to: the Rigidbody on its object or the nearest ancestor.
    Rigidbody* attachedRigidbody() const;
    /// The world-space box around the shape, from the transform as it is now.
    Bounds bounds() const;
    /// The shape in local units.
    virtual ColliderShape Shape() const = 0;

    void Awake() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class PhysicsWorld;
    detail::ColliderEntry* entry_ = nullptr;
};

/// A box-shaped collider.
class BoxCollider : public Collider {
public:
    /// Edge lengths in local units (the transform's scale applies on top).
    Vector3 size{1, 1, 1};
    /// Middle of the box relative to the object's origin, in local units.
    Vector3 center{0, 0, 0};

    ColliderShape Shape() const override;
};

/// A sphere-shaped collider (scaled by the largest axis of the transform's scale).
class SphereCollider : public Collider {
public:
    /// Radius in local units.
    float radius = 0.5f;
    /// Middle of the sphere relative to the object's origin, in local units.
    Vector3 center{0, 0, 0};

    ColliderShape Shape() const override;
};

} // namespace engine
