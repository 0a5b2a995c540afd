/*
 * Builds a jointed figure out of primitive meshes from a set of proportions, and attaches the
 * components that play clips on it. Bones are created parent first, and each shape's renderer is
 * recorded in the rig as it is made. The animator functions take that finished rig and use its
 * root as the start of the animated hierarchy. Clips and controllers come from one shared library,
 * filled on the first request, and a name it does not hold is logged as an error.
 */
#include "content/rigs/HumanoidRig.h"

#include "content/GameContent.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace content {

using engine::Color;
using engine::PrimitiveMesh;
using engine::Transform;
using engine::Vector3;

HumanoidLook FighterLook() {
    return HumanoidLook{};
}

// Fields not set here keep HumanoidLook's defaults, so belly stays 0 and armLength 1.
HumanoidLook LightBrawlerLook() {
    HumanoidLook l;
    l.skin = Color(0.86f, 0.64f, 0.48f);
    l.hair = Color(0.08f, 0.06f, 0.05f);
    l.shirt = Color(0.28f, 0.68f, 0.34f);
    l.pants = Color(0.32f, 0.3f, 0.36f);
    l.shoes = Color(0.16f, 0.16f, 0.18f);
    // Bare hands: this copies the skin colour, so it has to come after skin is assigned.
    l.gloves = l.skin;
    l.scale = 0.94f;
    l.bulk = 0.85f;
    l.shoulders = 0.92f;
    l.headSize = 0.97f;
    l.legLength = 1.04f;
    return l;
}

HumanoidLook HeavyBruiserLook() {
    HumanoidLook l;
    l.skin = Color(0.72f, 0.5f, 0.38f);
    l.hair = Color(0.3f, 0.3f, 0.32f);
    l.shirt = Color(0.74f, 0.18f, 0.16f);
    l.pants = Color(0.24f, 0.2f, 0.15f);
    l.shoes = Color(0.12f, 0.1f, 0.08f);
    l.gloves = Color(0.2f, 0.2f, 0.22f);
    l.scale = 1.14f;
    l.bulk = 1.45f;
    l.shoulders = 1.18f;
    l.headSize = 1.06f;
    l.belly = 0.12f;
    l.legLength = 0.94f;
    l.armLength = 1.05f;
    return l;
}

namespace {

// Keeps references, not copies, so Shape writes straight into the caller's rig, which must outlive
// the builder.
struct Builder {
    const HumanoidLook& look;
    HumanoidRig& rig;

    Transform* Bone(const char* name, Transform* parent, Vector3 localPosition) {
        auto* go = engine::GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(localPosition);
        return go->transform();
    }
    // Puts the renderer on the bone's own object and sizes it through the renderer, not the
    // transform's scale, so child bones are not stretched along with it. AddBone in RagdollRig.cpp
    // reads this size and center back to fit its collision box.
    engine::MeshRenderer* Shape(Transform* on, PrimitiveMesh mesh, Vector3 size, Vector3 center,
                                Color color) {
        auto* r = on->gameObject()->AddComponent<engine::MeshRenderer>();
        r->mesh = mesh;
        r->size = size;
        r->center = center;
        r->material()->color = color;
        rig.renderers.push_back(r);
        return r;
    }
    // A limb segment hanging down from its joint.
    void Segment(Transform* on, float width, float length, Color color) {
        // Centred half a length below the joint, so turning the bone swings the segment from its
        // upper end.
        Shape(on, PrimitiveMesh::Capsule, Vector3(width, length, width), Vector3(0, -length * 0.5f, 0),
              color);
    }
};

} // namespace

HumanoidRig BuildHumanoidRig(Transform* parent, const HumanoidLook& look, const std::string& name) {
    HumanoidRig rig;
    Builder b{look, rig};
    const float bulk = look.bulk;
    const float thigh = 0.44f * look.legLength, shin = 0.42f * look.legLength, ankle = 0.08f;
    const float upperArm = 0.3f * look.armLength, foreArm = 0.27f * look.armLength;
    // Grows with the chest's width plus a fixed 0.04. With the default look the arm joint is at
    // 0.24 and the chest box ends at 0.21, so the 0.12 wide arm, starting at 0.18, overlaps the
    // torso without a gap.
    const float shoulderX = 0.2f * bulk * look.shoulders + 0.04f;
    const float head = 0.25f * look.headSize;

    auto* model = engine::GameObject::Create(name, parent);
    rig.root = model->transform();
    // Overall size is applied once, here on the root; the lengths used for bones and shapes stay
    // unscaled.
    rig.root->SetLocalScale(Vector3(look.scale));

    rig.body = b.Bone("Body", rig.root, Vector3(0, 0, 0));
    // Longer legs lift the whole torso: at legLength 1 the hips sit at 0.44 + 0.42 + 0.08 = 0.94.
    // The ankle part does not stretch with legLength.
    rig.hips = b.Bone("Hips", rig.body, Vector3(0, thigh + shin + ankle, 0));
    b.Shape(rig.hips, PrimitiveMesh::Box, Vector3(0.34f * bulk, 0.17f, 0.21f * bulk), Vector3(0, 0.01f, 0),
            look.pants);

    rig.spine = b.Bone("Spine", rig.hips, Vector3(0, 0.08f, 0));
    // The belly adds depth and also moves the box forward by 0.45 of it, so nearly all of the
    // growth shows in front. For the heavy look, 0.12 of belly brings the front from 0.138 to
    // about 0.252, while the back moves only from -0.138 to about -0.144.
    b.Shape(rig.spine, PrimitiveMesh::Box, Vector3(0.3f * bulk, 0.24f, 0.19f * bulk + look.belly),
            Vector3(0, 0.1f, look.belly * 0.45f), look.shirt);
    rig.chest = b.Bone("Chest", rig.spine, Vector3(0, 0.2f, 0));
    b.Shape(rig.chest, PrimitiveMesh::Box,
            Vector3(0.42f * bulk * look.shoulders, 0.3f, 0.23f * bulk + look.belly * 0.4f),
            Vector3(0, 0.15f, look.belly * 0.15f), look.shirt);

    rig.head = b.Bone("Head", rig.chest, Vector3(0, 0.3f, 0));
    b.Shape(rig.head, PrimitiveMesh::Cylinder, Vector3(0.1f * bulk, 0.08f, 0.1f * bulk), Vector3(0, 0.03f, 0),
            look.skin); // neck
    // The name matters: AddBone looks for "Skull" below the head to size the head's collision box,
    // and would otherwise use the neck cylinder, which is the head bone's own shape.
    b.Shape(b.Bone("Skull", rig.head, Vector3(0, 0.06f + head * 0.5f, 0.01f)), PrimitiveMesh::Sphere,
            Vector3(head), Vector3(0), look.skin);
    b.Shape(b.Bone("Hair", rig.head, Vector3(0, 0.08f + head * 0.78f, -0.015f)), PrimitiveMesh::Box,
            Vector3(head * 0.92f, head * 0.3f, head * 0.9f), Vector3(0), look.hair);
    b.Shape(b.Bone("Eyes", rig.head, Vector3(0, 0.08f + head * 0.55f, head * 0.44f)), PrimitiveMesh::Box,
            Vector3(head * 0.62f, head * 0.12f, head * 0.14f), Vector3(0), look.hair);

    // One pass per side; sx flips only the x offsets, so left and right limbs share lengths and
    // heights.
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const float sx = left ? -1.0f : 1.0f;
        Transform* ua =
            b.Bone(left ? "UpperArmL" : "UpperArmR", rig.chest, Vector3(sx * shoulderX, 0.27f, 0));
        b.Segment(ua, 0.12f * bulk, upperArm, look.shirt);
        Transform* la = b.Bone(left ? "LowerArmL" : "LowerArmR", ua, Vector3(0, -upperArm, 0));
        b.Segment(la, 0.1f * bulk, foreArm, look.skin);
        Transform* hand = b.Bone(left ? "HandL" : "HandR", la, Vector3(0, -foreArm, 0));
        // The floor of 0.9 stops a lean figure's hands from shrinking with its bulk: at bulk 0.85
        // the hand is 0.12 * 0.9 = 0.108 wide.
        b.Shape(hand, PrimitiveMesh::Sphere, Vector3(0.12f * std::max(bulk, 0.9f)), Vector3(0, -0.05f, 0.01f),
                look.gloves);

        Transform* ul =
            b.Bone(left ? "UpperLegL" : "UpperLegR", rig.hips, Vector3(sx * 0.095f * bulk, -0.04f, 0));
        b.Segment(ul, 0.16f * bulk, thigh, look.pants);
        Transform* ll = b.Bone(left ? "LowerLegL" : "LowerLegR", ul, Vector3(0, -thigh, 0));
        b.Segment(ll, 0.13f * bulk, shin, look.pants);
        Transform* foot = b.Bone(left ? "FootL" : "FootR", ll, Vector3(0, -shin, 0));
        // Shifted 0.05 forward, so the 0.25 long foot reaches from -0.075 at the heel to 0.175 at
        // the toes.
        b.Shape(foot, PrimitiveMesh::Box, Vector3(0.12f * bulk, ankle, 0.25f),
                Vector3(0, -ankle * 0.5f, 0.05f), look.shoes);

        (left ? rig.upperArmL : rig.upperArmR) = ua;
        (left ? rig.lowerArmL : rig.lowerArmR) = la;
        (left ? rig.handL : rig.handR) = hand;
        (left ? rig.upperLegL : rig.upperLegR) = ul;
        (left ? rig.lowerLegL : rig.lowerLegR) = ll;
        (left ? rig.footL : rig.footR) = foot;
    }
    return rig;
}

std::string AnimationFolder() {
    return AssetsRoot() + "/animation";
}

engine::AnimationLibrary& GameAnimations() {
    engine::AnimationLibrary& library = engine::AnimationLibrary::Shared();
    const std::string folder = AnimationFolder();
    // The check is made per folder, so a call that finds it loaded neither reads files nor repeats
    // their errors.
    if (!library.HasLoaded(folder)) {
        auto report = library.LoadDirectory(folder);
        if (!report.ok()) engine::Debug::LogError(report.ErrorText());
    }
    return library;
}

namespace {
// A failed controller lookup is logged, and the animator is still set up and returned, so
// AddEnemyAnimator sets its speed without a check.
engine::Animator* AddAnimator(engine::GameObject& owner, const HumanoidRig& rig, const char* controllerName) {
    auto* animator = owner.AddComponent<engine::Animator>();
    auto controller = GameAnimations().FindController(controllerName);
    if (!controller)
        engine::Debug::LogError(std::string("no animator controller named '") + controllerName + "' in " +
                                AnimationFolder());
    // The null test has to stay above this line, because the move gives up the local pointer.
    animator->SetController(std::move(controller));
    animator->SetAvatarRoot(rig.root);
    return animator;
}
} // namespace

engine::Animator* AddFighterAnimator(engine::GameObject& owner, const HumanoidRig& rig) {
    return AddAnimator(owner, rig, "Fighter");
}

engine::Animator* AddEnemyAnimator(engine::GameObject& owner, const HumanoidRig& rig, float speed) {
    auto* animator = AddAnimator(owner, rig, "Enemy");
    animator->speed = speed;
    return animator;
}

engine::Animation* AddElevatorDoorAnimation(engine::GameObject& elevator) {
    auto* anim = elevator.AddComponent<engine::Animation>();
    // Neither clip starts by itself; the doors wait until a caller plays one.
    anim->playAutomatically = false;
    for (const char* clipName : {"OpenDoor", "CloseDoor"}) {
        // Each clip is looked up separately, so a missing one is logged and the other is still
        // added.
        if (auto clip = GameAnimations().FindClip(clipName))
            anim->AddClip(std::move(clip));
        else
            engine::Debug::LogError(std::string("no animation clip named '") + clipName + "' in " +
                                    AnimationFolder());
    }
    return anim;
}

} // namespace content
