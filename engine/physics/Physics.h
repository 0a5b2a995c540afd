#pragma once

#include "engine/core/Types.h"
#include "engine/physics/Layers.h"

#include <limits>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query reports trigger volumes.
enum class QueryTriggerInteraction {
    Collide, ///< triggers are reported like solid colliders
    Ignore,  ///< triggers are skipped
};

/// One collider found by a query. The pointers are valid for the duration of the calling code's
/// frame step; keep a Ref to hold on to a collider longer.
struct RaycastHit {
    /// The collider touched.
    Collider* collider = nullptr;
    /// World point of the contact (for a collider overlapping at the start: its contact point with the
    /// sphere).
    Vector3 point{0, 0, 0};
    /// Surface normal at the contact, pointing away from the collider (zero for start overlaps).
    Vector3 normal{0, 0, 0};
    /// Distance travelled along the query when the collider was touched (0 when touching at the start).
    float distance = 0;

    /// The body of the collider (nullptr when it has none).
    Rigidbody* rigidbody() const;
    /// The transform of the collider's object.
    Transform* transform() const;
};

/// World-wide physics settings and queries against the colliders of the running engine.
/// Queries see every enabled collider on an active object at its transform's current placement.
class Physics {
public:
    /// Every layer.
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    /// Distance used when a query is given no limit.
    static constexpr float kMaxQueryDistance = 1.0e6f;

    /// Acceleration of gravity (default (0, -9.81, 0)).
    static Vector3 gravity();
    /// Changes gravity for every body from the next step on.
    static void SetGravity(const Vector3& g);
    /// Makes bodies and colliders of the two layers pass through each other (and not trigger each other).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    /// Whether the two layers ignore each other.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Puts gravity and the layer collision table back to their start-up values.
    static void ResetSettings();

    /// Sweeps a sphere from `origin` along `direction` over `maxDistance` and returns every collider
    /// on a layer of `layerMask` that it touches, those touching the sphere at the start included
    /// (distance 0), nearest first; each collider once.
    static std::vector<RaycastHit>
    SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                  float maxDistance = kMaxQueryDistance, LayerMask layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// Every collider on a layer of `layerMask` that touches the sphere, in creation order.
    static std::vector<Collider*>
    OverlapSphere(const Vector3& center, float radius, LayerMask layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// The nearest collider hit by the ray; false (and `hit` untouched) when none.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kMaxQueryDistance, LayerMask layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// Every collider hit by the ray, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kMaxQueryDistance,
               LayerMask layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
};

} // namespace engine
