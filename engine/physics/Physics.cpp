/*
 * Holds gravity and the layer collision table, and forwards spatial queries to the current physics
 * world. Settings live in a runtime subsystem reached through TheSettings(), so they can be read
 * and changed while no world exists. Queries look up the current world on each call and return an
 * empty result when there is none. Raycast is built on RaycastAll and takes its first hit.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <array>

namespace engine {

namespace {
struct Settings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, kLayerCount> ignored{}; // bit b of entry a: layers a and b ignore each other
};
// The settings of one runtime's simulation (they outlive its physics world, which comes and goes).
struct PhysicsSettings final : Subsystem {
    Settings settings;
};
// With no engine running, reads see the start-up values and writes go nowhere.
Settings& TheSettings() {
    if (Runtime* rt = Runtime::Current()) return rt->Get<PhysicsSettings>().settings;
    static Settings none;
    // Reset on each call, so a change made through an earlier reference is not seen by later
    // reads.
    none = Settings{};
    return none;
}
bool ValidLayer(int l) {
    return l >= 0 && l < kLayerCount;
}
} // namespace

Rigidbody* RaycastHit::rigidbody() const {
    // Searched on each call, so the answer follows the object's present parents rather than those
    // at the time of the query.
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

Vector3 Physics::gravity() {
    return TheSettings().gravity;
}

void Physics::SetGravity(const Vector3& g) {
    TheSettings().gravity = g;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Checked before the numbers are used as an array index and a shift count, both of which need
    // 0 to 31.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Debug::LogError("Physics::IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layer1) +
                        " and " + std::to_string(layer2));
        return;
    }
    auto& t = TheSettings().ignored;
    // The table is kept symmetric by writing both directions: ignoring layers 3 and 5 sets bit 5
    // of row 3 and bit 3 of row 5. With ignore false the same two bits are cleared. Equal layers
    // just write the same bit twice.
    auto set = [&](int a, int b) {
        const std::uint32_t bit = 1u << static_cast<unsigned>(b);
        auto& row = t[static_cast<size_t>(a)];
        row = ignore ? (row | bit) : (row & ~bit);
    };
    set(layer1, layer2);
    set(layer2, layer1);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    // Reading one direction is enough because IgnoreLayerCollision writes both.
    return (TheSettings().ignored[static_cast<size_t>(layer1)] >> static_cast<unsigned>(layer2)) & 1u;
}

void Physics::ResetSettings() {
    TheSettings() = Settings{};
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, LayerMask layerMask,
                                               QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return {};
    return w->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return {};
    return w->OverlapSphere(center, radius, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    // This relies on RaycastAll returning the nearest hit first. It collects the full list even
    // though one hit is used, and `hit` is written only after the empty check.
    auto hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return {};
    return w->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

} // namespace engine
