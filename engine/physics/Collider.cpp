/*
 * Ties collider components to the shared physics world and describes their shapes. Awake acquires
 * a world and registers with it, while OnDisable and OnDestroy work with whatever world is current
 * and do nothing without one. Shape() supplies the local geometry that bounds() turns into a world
 * box.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject()->GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    const Transform* t = transform();
    ColliderShape s = Shape();
    Vector3 scale = glm::abs(t->lossyScale());
    Vector3 half(0);
    if (s.kind == ColliderShape::Kind::Sphere) {
        half = Vector3(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}));
    } else {
        // A turned box reaches along a world axis by its half extents weighted with the absolute
        // rotation entries: half extents of 1 turned 45 degrees about y reach 0.707 + 0.707 =
        // 1.414 along x.
        Vector3 local = glm::abs(s.size) * scale * 0.5f;
        glm::mat3 rot = glm::mat3_cast(t->rotation());
        for (int i = 0; i < 3; ++i)
            half[i] =
                std::abs(rot[0][i]) * local.x + std::abs(rot[1][i]) * local.y + std::abs(rot[2][i]) * local.z;
    }
    return Bounds{t->TransformPoint(s.center), half * 2.0f};
}

void Collider::Awake() {
    if (PhysicsWorld* w = PhysicsWorld::Acquire()) w->Register(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->NoteDisabled(this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(this);
    PhysicsWorld::ReleaseIfEmpty();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

} // namespace engine
