/*
 * Gives a built humanoid physics bodies and joints so that it can fall limp. Eleven bones each get
 * a box collider and a rigid body, and ten joints tie them into a tree that starts at the pelvis.
 * A parent's body must exist before its child is joined to it, which sets the order of the calls.
 * The rig's shapes must already be built, since the boxes are measured from them.
 */
#include "content/rigs/RagdollRig.h"

#include "content/fight/FightTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace content {

using engine::Joint;
using engine::Transform;
using engine::Vector3;

// Names the layer only if it has no name yet, so repeated calls are harmless. Body parts then pass
// through objects on the player and enemy layers.
void UseBodyPartLayer() {
    if (engine::LayerMask::LayerToName(kBodyPartLayer).empty())
        engine::LayerMask::SetLayerName(kBodyPartLayer, "BodyPart");
    engine::Physics::IgnoreLayerCollision(kBodyPartLayer, kPlayerLayer, true);
    engine::Physics::IgnoreLayerCollision(kBodyPartLayer, kEnemyLayer, true);
}

namespace {

struct Limits {
    Joint::Kind kind;
    Vector3 axis;
    float a, b, c; // hinge: low, high; cone-twist: swing 1, swing 2, twist
};

// The bone's body: a box around the bone's own shape (or, for the head, around the skull).
engine::Rigidbody* AddBone(Transform* bone, RagdollBodies& out, bool dormant) {
    engine::GameObject* go = bone->gameObject();
    go->layer = kBodyPartLayer;
    go->tag = "BodyPart";
    Vector3 size(0.2f), center(0);
    const Transform* skull = bone->Find("Skull");
    if (auto* shape = (skull ? skull : bone)->gameObject()->GetComponent<engine::MeshRenderer>()) {
        size = shape->size;
        // The skull is a child of the head bone, so its offset is added to express the centre in
        // the head's space: 0.06 + 0.125 = 0.185 up for the default head.
        center = shape->center + (skull ? skull->localPosition() : Vector3(0));
    }
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = glm::max(size, Vector3(0.08f));
    box->center = center;
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Mass follows the unclamped shape's volume, with a floor of 1. The default chest, 0.42 x 0.3
    // x 0.23, gives about 1.74; the default hips give 0.73 and are raised to 1. The rig's overall
    // scale plays no part.
    body->mass = std::max(1.0f, size.x * size.y * size.z * 60.0f);
    body->drag = 2.5f;
    body->angularDrag = 3.0f;
    body->maxAngularVelocity = 14.0f;
    // Waking a dormant ragdoll means undoing all three settings on every bone.
    if (dormant) {
        body->isKinematic = true;
        body->SetEnabled(false);
        box->SetEnabled(false);
    }
    // Both lists grow together, so the same index in each refers to the same bone.
    out.bodies.push_back(body);
    out.colliders.push_back(box);
    return body;
}

void Join(engine::Rigidbody* child, engine::Rigidbody* parent, const Limits& l) {
    auto* joint = child->gameObject()->AddComponent<Joint>();
    joint->connectedBody = parent;
    joint->kind = l.kind;
    joint->axis = l.axis;
    if (l.kind == Joint::Kind::Hinge) {
        joint->lowLimit = l.a;
        joint->highLimit = l.b;
    } else {
        joint->swingSpan1 = l.a;
        joint->swingSpan2 = l.b;
        joint->twistSpan = l.c;
    }
}

} // namespace

RagdollBodies AddRagdoll(const HumanoidRig& rig, bool dormant) {
    UseBodyPartLayer();
    RagdollBodies out;
    const Vector3 down(0, -1, 0), side(1, 0, 0);
    const Limits waist{Joint::Kind::Hinge, side, -30, 60, 0};
    const Limits neck{Joint::Kind::ConeTwist, Vector3(0, 1, 0), 45, 45, 60};
    const Limits shoulder{Joint::Kind::ConeTwist, down, 80, 80, 0};
    const Limits elbow{Joint::Kind::Hinge, side, -100, 0, 0};
    const Limits hip{Joint::Kind::ConeTwist, down, 45, 45, 0};
    // Knee and elbow share an axis but have ranges of opposite sign, so they bend in opposite
    // directions and stop at straight.
    const Limits knee{Joint::Kind::Hinge, side, 0, 100, 0};

    // The spine, hands and feet get no body of their own, so the waist joint links chest and
    // pelvis directly.
    engine::Rigidbody* pelvis = AddBone(rig.hips, out, dormant);
    engine::Rigidbody* chest = AddBone(rig.chest, out, dormant);
    Join(chest, pelvis, waist);
    Join(AddBone(rig.head, out, dormant), chest, neck);
    for (auto [upper, lower] :
         {std::pair{rig.upperArmL, rig.lowerArmL}, std::pair{rig.upperArmR, rig.lowerArmR}}) {
        engine::Rigidbody* u = AddBone(upper, out, dormant);
        Join(u, chest, shoulder);
        Join(AddBone(lower, out, dormant), u, elbow);
    }
    // Both thighs are added before the shins, so the lists hold the legs as thigh, thigh, shin,
    // shin, while each arm is stored upper then lower.
    engine::Rigidbody* thighL = AddBone(rig.upperLegL, out, dormant);
    engine::Rigidbody* thighR = AddBone(rig.upperLegR, out, dormant);
    Join(thighL, pelvis, hip);
    Join(thighR, pelvis, hip);
    Join(AddBone(rig.lowerLegL, out, dormant), thighL, knee);
    Join(AddBone(rig.lowerLegR, out, dormant), thighR, knee);
    return out;
}

} // namespace content
