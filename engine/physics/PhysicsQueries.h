#pragma once

// The physics world's queries, run against its Bullet world once the colliders are up to date
// (not for use outside engine/physics; the game asks Physics).

#include "engine/physics/Physics.h"

#include <vector>

class btCollisionWorld;

namespace engine::detail {

/// See Physics::SphereCastAll.
std::vector<RaycastHit> SphereCastAll(btCollisionWorld& world, const Vector3& origin, float radius,
                                      const Vector3& direction, float maxDistance, LayerMask mask,
                                      QueryTriggerInteraction triggers);
/// See Physics::OverlapSphere.
std::vector<Collider*> OverlapSphere(btCollisionWorld& world, const Vector3& center, float radius,
                                     LayerMask mask, QueryTriggerInteraction triggers);
/// See Physics::RaycastAll.
std::vector<RaycastHit> RaycastAll(btCollisionWorld& world, const Vector3& origin, const Vector3& direction,
                                   float maxDistance, LayerMask mask, QueryTriggerInteraction triggers);

} // namespace engine::detail
