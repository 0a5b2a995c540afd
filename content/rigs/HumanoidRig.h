#pragma once

// The game's characters: a segmented humanoid built from boxes, capsules and spheres, with the
// animators and door animation that play the clips of assets/animation.
//
// Bone paths below the rig root ("Model"), which the clips address:
//   Body                                   moves the whole figure (bob, jump, recoil)
//   Body/Hips                              pelvis; the legs hang from it
//   Body/Hips/Spine, .../Spine/Chest, .../Chest/Head
//   .../Chest/UpperArmL/LowerArmL/HandL    (and R)
//   Body/Hips/UpperLegL/LowerLegL/FootL    (and R)
// The figure faces +z with its right side at +x; its feet stand on the rig root's origin. Clips
// animate only rotations, plus the position of Body, so every build of proportions plays every clip.
//
// Clip events of the striking moves call the function "CallEvent" of the components on the
// animated object with the hit's name as argument (the names below), at the moment of impact.

#include "engine/core/Color.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class AnimationLibrary;
class Animator;
class GameObject;
class MeshRenderer;
class Transform;
} // namespace engine

namespace content {

/// Function name every striking clip's impact event calls.
inline constexpr const char* kAnimEventFunction = "CallEvent";
/// Impact of the fighter's punch (and of an enemy's punch).
inline constexpr const char* kPunchHitEvent = "PunchHit";
/// Impact of the fighter's knee strike.
inline constexpr const char* kKneeHitEvent = "KneeHit";
/// Impact of the fighter's flying kick.
inline constexpr const char* kFlyKickHitEvent = "FlyKickHit";
/// Each shot of the fighter's hand gun (and of an enemy's gun).
inline constexpr const char* kGunShotEvent = "GunShot";

/// Colours and proportions of a humanoid.
struct HumanoidLook {
    /// Head, neck and bare forearms.
    engine::Color skin{0.95f, 0.78f, 0.62f};
    /// Hair and the band of the eyes, which shows where the figure looks.
    engine::Color hair{0.18f, 0.12f, 0.08f};
    /// Torso and upper arms.
    engine::Color shirt{0.2f, 0.45f, 0.9f};
    /// Hips and legs.
    engine::Color pants{0.14f, 0.16f, 0.25f};
    /// Feet.
    engine::Color shoes{0.92f, 0.92f, 0.92f};
    /// Hands.
    engine::Color gloves{0.85f, 0.12f, 0.1f};
    /// Overall size (1: about 1.8 units tall).
    float scale = 1.0f;
    /// Thickness of torso and limbs.
    float bulk = 1.0f;
    /// Width of the shoulders.
    float shoulders = 1.0f;
    /// Size of the head.
    float headSize = 1.0f;
    /// Extra depth of the belly, units (0 for a flat stomach).
    float belly = 0.0f;
    /// Length of the legs.
    float legLength = 1.0f;
    /// Length of the arms.
    float armLength = 1.0f;
};

/// The player's fighter: medium build, blue shirt, red gloves.
HumanoidLook FighterLook();
/// A quick light brawler: lean and a little smaller.
HumanoidLook LightBrawlerLook();
/// A slow heavy bruiser: tall, broad, big belly.
HumanoidLook HeavyBruiserLook();

/// The transforms and renderers of a built humanoid.
struct HumanoidRig {
    /// The rig root ("Model"): clip paths start here; turn it to turn the figure.
    engine::Transform* root = nullptr;
    /// Moves the whole figure (bob, jump, recoil).
    engine::Transform* body = nullptr;
    /// Pelvis; the legs hang from it.
    engine::Transform* hips = nullptr;
    /// Lower back.
    engine::Transform* spine = nullptr;
    /// Upper body; arms and head hang from it.
    engine::Transform* chest = nullptr;
    /// Neck and head.
    engine::Transform* head = nullptr;
    /// Left upper arm.
    engine::Transform* upperArmL = nullptr;
    /// Left forearm.
    engine::Transform* lowerArmL = nullptr;
    /// Left hand.
    engine::Transform* handL = nullptr;
    /// Right upper arm.
    engine::Transform* upperArmR = nullptr;
    /// Right forearm.
    engine::Transform* lowerArmR = nullptr;
    /// Right hand (where a gun is held).
    engine::Transform* handR = nullptr;
    /// Left thigh.
    engine::Transform* upperLegL = nullptr;
    /// Left shin.
    engine::Transform* lowerLegL = nullptr;
    /// Left foot.
    engine::Transform* footL = nullptr;
    /// Right thigh.
    engine::Transform* upperLegR = nullptr;
    /// Right shin.
    engine::Transform* lowerLegR = nullptr;
    /// Right foot.
    engine::Transform* footR = nullptr;
    /// Every body-part renderer (hit flashes add overlay material slots to these).
    std::vector<engine::MeshRenderer*> renderers;
};

/// Builds a humanoid below parent (its feet at the parent's origin), named "Model" unless told otherwise.
HumanoidRig BuildHumanoidRig(engine::Transform* parent, const HumanoidLook& look,
                             const std::string& name = "Model");

/// Folder of the game's animation files.
std::string AnimationFolder();
/// The game's clips and controllers, read from the animation folder on first use (bad files are
/// logged as errors, once).
engine::AnimationLibrary& GameAnimations();

/// Adds to owner an Animator with the fighter's controller, posing the rig (owner should carry
/// the fighter's event dispatcher, since the clip events go to the animator's own object).
engine::Animator* AddFighterAnimator(engine::GameObject& owner, const HumanoidRig& rig);
/// Adds to owner an Animator with the enemies' controller, posing the rig at the given speed.
engine::Animator* AddEnemyAnimator(engine::GameObject& owner, const HumanoidRig& rig, float speed = 1.0f);
/// Adds to an elevator an Animation with the door clips "OpenDoor" and "CloseDoor", which slide
/// two child panels named "DoorL" (closed at local x -0.25, open at -0.72) and "DoorR" (0.25 / 0.72).
engine::Animation* AddElevatorDoorAnimation(engine::GameObject& elevator);

} // namespace content
