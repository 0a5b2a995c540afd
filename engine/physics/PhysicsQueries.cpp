/*
 * Runs sphere casts, sphere overlaps and raycasts against a Bullet world and turns what Bullet
 * reports into the game's colliders. Bullet hands its hits to a callback as a collision object
 * plus a child shape number; the callback maps that pair to a ColliderEntry, applies the
 * QueryFilter and keeps one hit per entry in a map. The public functions then turn fractions into
 * distances and sort the results, so that their order does not depend on the map's pointer keys.
 * Nothing here syncs the world: the caller must have placed colliders and bodies first.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/physics/PhysicsEntries.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace engine::detail {

namespace {

// Which shape of a compound a hit is on (-1 for a plain shape).
int PartOf(const btCollisionWorld::LocalShapeInfo* info) {
    // For a compound, Bullet passes the child's index in m_triangleIndex. Without info the result
    // is -1, and ColliderOf then falls back to the body's single member.
    return info ? info->m_triangleIndex : -1;
}

struct FoundHit {
    // Share of the cast's length, from 0 at the start to 1 at the end; the callers multiply it by
    // the distance.
    float fraction = 1;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
};

// Every collider a swept sphere touches (the closest hit per collider).
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    std::map<const ColliderEntry*, FoundHit> hits;
    explicit SweepCallback(QueryFilter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const ColliderEntry* c = ColliderOf(r.m_hitCollisionObject, PartOf(r.m_localShapeInfo));
        // Returning 1 for an unwanted collider leaves the sweep at full length, so it cannot hide
        // one behind it.
        if (!filter.Accepts(c)) return 1;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The fresh test is needed because a first hit at fraction 1 is not smaller than the
        // default fraction of 1 and would otherwise keep a zero point and normal.
        auto [it, fresh] = hits.try_emplace(c);
        if (fresh || r.m_hitFraction < it->second.fraction)
            it->second = FoundHit{r.m_hitFraction, ToVec(r.m_hitPointLocal), ToVec(n)};
        return 1; // keep the sweep's full length: every collider along it is wanted
    }
};

// Every collider a ray passes into (the closest hit per collider).
struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    std::map<const ColliderEntry*, FoundHit> hits;
    RayCallback(QueryFilter f, const btVector3& a, const btVector3& b) : filter(f), from(a), to(b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject; // marks the callback as having hit something
        const ColliderEntry* c = ColliderOf(r.m_collisionObject, PartOf(r.m_localShapeInfo));
        // Nothing here lowers m_closestHitFraction, so handing it back keeps the ray at full
        // length for rejected and accepted hits alike.
        if (!filter.Accepts(c)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        auto [it, fresh] = hits.try_emplace(c);
        // A ray result carries no hit point, so it is interpolated: fraction 0.25 on a ray from x
        // = 0 to x = 8 gives x = 2.
        if (fresh || r.m_hitFraction < it->second.fraction)
            it->second = FoundHit{r.m_hitFraction, ToVec(from.lerp(to, r.m_hitFraction)), ToVec(n)};
        return m_closestHitFraction;
    }
};

std::map<const ColliderEntry*, Vector3> Touching(btCollisionWorld& world, btCollisionShape& shape,
                                                 const Vector3& at, const QueryFilter& filter) {
    // The probe is not added to the world; contactTest runs it against the objects there and
    // TouchCallback gathers one point per collider.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(Pose(at, Quaternion(1, 0, 0, 0)));
    TouchCallback cb(&probe, filter);
    world.contactTest(&probe, cb);
    return std::move(cb.touching);
}

std::vector<RaycastHit> Sorted(std::vector<std::pair<unsigned long long, RaycastHit>> found) {
    // Nearest first, with ties going to the smaller id. Start overlaps all have distance 0, so
    // among them the id alone decides.
    std::stable_sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                      : x.first < y.first;
    });
    std::vector<RaycastHit> out;
    out.reserve(found.size());
    for (auto& f : found)
        out.push_back(f.second);
    return out;
}

} // namespace

std::vector<RaycastHit> SphereCastAll(btCollisionWorld& world, const Vector3& origin, float radius,
                                      const Vector3& direction, float maxDistance, LayerMask mask,
                                      QueryTriggerInteraction triggers) {
    QueryFilter filter{mask, triggers};
    btSphereShape sphere(std::max(radius, kDegenerate));
    std::vector<std::pair<unsigned long long, RaycastHit>> found;
    // Colliders already touched at the origin are collected apart from the sweep and reported with
    // distance 0 and a zero normal.
    auto atStart = Touching(world, sphere, origin, filter);
    for (const auto& [c, point] : atStart)
        found.push_back({c->id, RaycastHit{c->collider, point, Vector3(0), 0.0f}});

    float distance = std::min(std::max(maxDistance, 0.0f), Physics::kMaxQueryDistance);
    float len = glm::length(direction);
    // With no length or no direction there is nothing to sweep, and the result is just the
    // overlaps at the origin.
    if (distance > 0 && len > 1e-6f) {
        // Dividing by len makes the direction's length irrelevant: direction (0, 0, 2) with
        // distance 10 ends 10 units along z, and a hit at fraction 0.3 is reported at distance 3.
        Vector3 to = origin + direction / len * distance;
        SweepCallback cb(filter);
        world.convexSweepTest(&sphere, Pose(origin, Quaternion(1, 0, 0, 0)), Pose(to, Quaternion(1, 0, 0, 0)),
                              cb);
        for (const auto& [c, hit] : cb.hits)
            if (!atStart.count(c))
                found.push_back(
                    {c->id, RaycastHit{c->collider, hit.point, hit.normal, hit.fraction * distance}});
    }
    return Sorted(std::move(found));
}

std::vector<Collider*> OverlapSphere(btCollisionWorld& world, const Vector3& center, float radius,
                                     LayerMask mask, QueryTriggerInteraction triggers) {
    // A zero or negative radius becomes a tiny sphere, which makes the query a point test.
    btSphereShape sphere(std::max(radius, kDegenerate));
    auto touching = Touching(world, sphere, center, QueryFilter{mask, triggers});
    std::vector<const ColliderEntry*> entries;
    for (const auto& kv : touching)
        entries.push_back(kv.first);
    std::sort(entries.begin(), entries.end(), [](auto* x, auto* y) { return x->id < y->id; });
    std::vector<Collider*> out;
    for (auto* e : entries)
        out.push_back(e->collider);
    return out;
}

std::vector<RaycastHit> RaycastAll(btCollisionWorld& world, const Vector3& origin, const Vector3& direction,
                                   float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    float distance = std::min(std::max(maxDistance, 0.0f), Physics::kMaxQueryDistance);
    float len = glm::length(direction);
    // Unlike the sphere cast, a ray without length has no start overlaps to report, so the result
    // is empty.
    if (distance <= 0 || len <= 1e-6f) return {};
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + direction / len * distance);
    RayCallback cb(QueryFilter{mask, triggers}, from, to);
    world.rayTest(from, to, cb);
    std::vector<std::pair<unsigned long long, RaycastHit>> found;
    for (const auto& [c, hit] : cb.hits)
        found.push_back({c->id, RaycastHit{c->collider, hit.point, hit.normal, hit.fraction * distance}});
    return Sorted(std::move(found));
}

} // namespace engine::detail
