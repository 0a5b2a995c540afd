#pragma once

// Ragdoll bodies for the humanoid rig: a box body per major bone (pelvis, chest, head, upper and
// lower arms, upper and lower legs), each joined to the bone it hangs from, on the "BodyPart" layer,
// which meets the floors but not the living.

#include "content/rigs/HumanoidRig.h"

#include <vector>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace content {

/// Physics layer of loose bodies and parts.
inline constexpr int kBodyPartLayer = 10;
/// Names the "BodyPart" layer and keeps it apart from the fighter's and the enemies' layers.
void UseBodyPartLayer();

/// The bodies of a ragdoll, in the order the death effects push them: pelvis, chest, head, the arms
/// (upper then lower, left then right), then the four leg bodies last (upper left, upper right, lower
/// left, lower right).
struct RagdollBodies {
    /// The bone bodies.
    std::vector<engine::Rigidbody*> bodies;
    /// Their colliders, in the same order.
    std::vector<engine::Collider*> colliders;
};

/// Adds ragdoll bodies, colliders and joints to a built rig. Dormant ones start switched off (out of
/// the simulation) for a living body; the others start live (for a ragdoll object kept inactive).
RagdollBodies AddRagdoll(const HumanoidRig& rig, bool dormant);

} // namespace content
