/*
 * Defines the power weapons in code: templates for the blade, gloves, rocket, launcher and
 * pickups, plus the skill moves that use them. Each template is a namespace-level Prefab whose
 * lambda assembles the object and returns its main component; templates refer to one another by
 * address. The skill moves are entered in a registry by name during static initialisation. For a
 * fight, BuildPowerWeapons creates the weapon managers and straps two guns to the fighter, while
 * BuildPickupSpawners creates the screen column whose spawners hold the pickup templates.
 */
#include "content/power/PowerWeaponContent.h"

#include "content/GameDataCheck.h"

#include "content/SceneKit.h"
#include "content/fight/FightTemplates.h"
#include "content/fight/RangedTemplates.h"
#include "content/rigs/RagdollRig.h"
#include "content/ui/UiKit.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/NamedRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/combat/AAnimationEventTrigger.h"
#include "game/combat/BladeAttack.h"
#include "game/combat/GlovesAttack.h"
#include "game/combat/RocketLauncherAttack.h"
#include "game/combat/SimpleTrigger.h"
#include "game/combat/SkillDataHolder.h"
#include "game/player/Player.h"
#include "game/player/PlayerProjectile.h"
#include "game/player/PlayerStats.h"
#include "game/weapons/Blade.h"
#include "game/weapons/BladeManager.h"
#include "game/weapons/BladeMovements.h"
#include "game/weapons/BodyWeapon.h"
#include "game/weapons/BodyWeaponMovement.h"
#include "game/weapons/BoxGloves.h"
#include "game/weapons/BoxGlovesManager.h"
#include "game/weapons/BoxGlovesMovement.h"
#include "game/weapons/CollectAndActivateItem.h"
#include "game/weapons/CollectAndActivateSpawner.h"
#include "game/weapons/HeadWeapon.h"
#include "game/weapons/HeadWeaponRotation.h"
#include "game/weapons/HeadWepaonManager.h"
#include "game/weapons/PowerWeaponSupport.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/RocketLauncherGraphics.h"
#include "game/weapons/RocketLauncherManager.h"
#include "game/weapons/RocketLauncherMovement.h"
#include "game/weapons/RocketLauncherShooter.h"

#include <cmath>
#include <memory>
#include <string>

using engine::AnimationCurve;
using engine::AssetDatabase;
using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::Prefab;
using engine::Transform;
using engine::Vector3;

namespace content {

namespace {

/// The fighter's gun clips call these through its animation-event dispatcher.
constexpr const char* kBodyGunOnEvent = "BodyGunOn";
// Both names must match the event strings in the gun clips exactly, or the body gun is never told
// to start or stop.
constexpr const char* kBodyGunOffEvent = "BodyGunOff";

/// A part that turns steadily about one of its local axes (the blades' and the pickups' spin).
class Spin : public engine::Component {
public:
    Vector3 axis{0, 0, 1};
    // Two full turns a second; the blade's disc raises it to 900, two and a half turns.
    float degreesPerSecond = 720;
    void Update() override {
        Transform* t = transform();
        // Multiplying on the right turns the part about its own axis, whatever its current
        // orientation. Scaling by the frame time keeps the speed independent of frame rate: at 720
        // degrees a second, a frame of 1/60 s adds 12 degrees.
        t->SetLocalRotation(t->localRotation() *
                            engine::Mathf::AngleAxis(degreesPerSecond * engine::Time::deltaTime(), axis));
    }
};

// The blade template, its manager and its skill move all ask for the same name, so a renamed asset
// has to be changed in each place. The same holds for the gloves. The rocket's holder is used by
// its manager and its move only.
SkillDataHolder* Skill(const char* name) {
    return AssetDatabase::Find<SkillDataHolder>(name);
}

PlayerStats* Stats() {
    return RequiredAsset<PlayerStats>("PlayerStats");
}

// Serves two kinds of effect. With loop on it plays by itself and emits 30 particles a second, a
// rate callers often override on the returned system. With loop off it has no steady rate and does
// not start by itself; once played it throws a single burst of 10 at time 0.
engine::ParticleSystem* Sparks(Transform* parent, const char* name, Color color, bool loop) {
    auto* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->loop = loop;
    ps->playOnAwake = loop;
    ps->rateOverTime = loop ? 30.0f : 0.0f;
    ps->duration = loop ? 1.0f : 0.12f;
    if (!loop) ps->bursts = {{0, 10}};
    ps->startLifetime = {0.12f, 0.3f};
    ps->startSpeed = {2, 5};
    ps->startSize = {0.08f, 0.2f};
    ps->shapeAngle = 20;
    ps->startColor = color;
    ps->startColorAlternate = Color(1, 1, 1, 1);
    ps->useSizeOverLifetime = true;
    // Each particle shrinks from full size at birth to nothing at the end of its life.
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps->additive = true;
    return ps;
}

// ---- Blade -------------------------------------------------------------------------------------

const Prefab<Blade> kBlade("Blade", [] {
    auto* go = GameObject::Create("Blade");
    auto* box = go->AddComponent<engine::BoxCollider>();
    // A trigger reports overlaps without pushing bodies, so the blade passes through what it
    // touches.
    box->isTrigger = true;
    // Larger than the 0.7 disc and deepest along z, so bodies a little in front of or behind the
    // blade's plane still overlap it.
    box->size = Vector3(0.95f, 0.95f, 1.4f);
    // The disc faces the camera and spins in the building's plane; teeth make the spin readable.
    Transform* disc = GameObject::Create("Disc", go->transform())->transform();
    // Only this child spins. The root keeps its own rotation, so the trigger box and the trail do
    // not turn with the teeth.
    disc->gameObject()->AddComponent<Spin>()->degreesPerSecond = 900;
    const Color steel(0.82f, 0.86f, 0.92f), edge(0.55f, 0.9f, 1.0f);
    // A cylinder stands along y; the quarter turn about x lays its flat side towards z, and so
    // towards the camera.
    AddShape(disc, "Face", engine::PrimitiveMesh::Cylinder, Vector3(0), Vector3(0.7f, 0.05f, 0.7f), steel,
             Color(0.2f, 0.45f, 0.6f, 1))
        ->transform()
        ->SetLocalRotation(engine::Mathf::Euler(90, 0, 0));
    AddShape(disc, "Hub", engine::PrimitiveMesh::Sphere, Vector3(0), Vector3(0.2f), Color(0.3f, 0.32f, 0.4f));
    // Four teeth a quarter turn apart, at 0, 90, 180 and 270 degrees.
    for (int i = 0; i < 4; ++i) {
        Transform* tooth = AddShape(disc, "Tooth", engine::PrimitiveMesh::Box, Vector3(0),
                                    Vector3(0.16f, 0.26f, 0.04f), edge, Color(0.3f, 0.8f, 1.0f, 1))
                               ->transform();
        const float angle = 90.0f * static_cast<float>(i);
        tooth->SetLocalRotation(engine::Mathf::Euler(0, 0, angle));
        const float rad = angle * engine::Mathf::Deg2Rad;
        // Turning the up direction by the angle gives (-sin, cos), so each tooth sits on a circle
        // of radius 0.42 with its long side pointing outwards. Tooth 0 lands at (0, 0.42), tooth 1
        // at (-0.42, 0).
        tooth->SetLocalPosition(Vector3(-std::sin(rad), std::cos(rad), 0) * 0.42f);
    }
    Sparks(go->transform(), "Trail", Color(0.5f, 0.9f, 1.0f), true)->rateOverTime = 18;

    auto* blade = go->AddComponent<Blade>();
    blade->playerStats = Stats();
    blade->skillDataHolder = Skill("BladeSkillData");
    blade->scaleDuration = 0.22f;
    blade->extraScale = 1.45f;
    // Rises steeply from 0 to 1 at time 0.3, then eases back to 0 at time 1. Starting and ending
    // at 0 means the pulse leaves no lasting change.
    blade->scaleCurve = AnimationCurve({Keyframe(0, 0, 0, 8), Keyframe(0.3f, 1), Keyframe(1, 0, 0, 0)});
    go->AddComponent<BladeMovements>()->followSpeed = 9;
    return blade;
});

// ---- Boxing gloves -----------------------------------------------------------------------------

std::shared_ptr<engine::AnimationClip> GlovesPunchClip() {
    // Left jab, right jab; each opens the punch window on the way out and closes it on the way back.
    auto clip = std::make_shared<engine::AnimationClip>("GlovesPunch", engine::WrapMode::Loop, 0.6f);
    // The curve targets are child names, so they must match the names given to the gloves in the
    // template below. The resting value of -0.42 is the x the template places the glove at, so the
    // clip starts without a jump.
    clip->SetCurve("GloveL", "localPosition.x",
                   AnimationCurve({Keyframe(0, -0.42f), Keyframe(0.1f, -1.05f), Keyframe(0.26f, -0.42f),
                                   Keyframe(0.6f, -0.42f)}));
    // The same jab mirrored and half a loop later: out from 0.3 to 0.4, back by 0.56. First and
    // last keys are equal, so the loop closes smoothly.
    clip->SetCurve("GloveR", "localPosition.x",
                   AnimationCurve({Keyframe(0, 0.42f), Keyframe(0.3f, 0.42f), Keyframe(0.4f, 1.05f),
                                   Keyframe(0.56f, 0.42f), Keyframe(0.6f, 0.42f)}));
    // Each window lasts 0.16 s: the left is open from 0.04 to 0.2, the right from 0.34 to 0.5.
    // They must not overlap, because both jabs use the same two event names.
    for (float t : {0.04f, 0.34f})
        clip->AddEvent({t, "ActiveTrigger", ""});
    for (float t : {0.2f, 0.5f})
        clip->AddEvent({t, "DeactiveTrigger", ""});
    return clip;
}

// Each side gets two separate objects: a visible glove that the clip moves, and a punch volume
// that stays fixed to the root. The volume is no child of the glove, so its reach does not change
// during the jab.
const Prefab<BoxGloves> kGloves("BoxGloves", [] {
    auto* go = GameObject::Create("BoxGloves");
    auto* gloves = go->AddComponent<BoxGloves>();
    gloves->playerStats = Stats();
    gloves->skillDataHolder = Skill("GlovesSkillData");
    const Color red(0.92f, 0.16f, 0.2f), cuff(0.98f, 0.95f, 0.9f);
    for (const char* side : {"GloveL", "GloveR"}) {
        // Picks the side from the sixth letter of the name, so both names must keep their length
        // and their last letter.
        const float x = side[5] == 'L' ? -0.42f : 0.42f;
        Transform* glove = GameObject::Create(side, go->transform())->transform();
        glove->SetLocalPosition(Vector3(x, 0.25f, -0.45f));
        AddShape(glove, "Fist", engine::PrimitiveMesh::Sphere, Vector3(0), Vector3(0.42f, 0.38f, 0.38f), red,
                 Color(0.35f, 0.02f, 0.04f, 1));
        AddShape(glove, "Thumb", engine::PrimitiveMesh::Sphere, Vector3(0, 0.12f, -0.14f), Vector3(0.16f),
                 red);
        // The minus sign puts the cuff on the inner side of the fist, behind the punch: for the
        // left glove x is -0.42 and the cuff sits at +0.189.
        AddShape(glove, "Cuff", engine::PrimitiveMesh::Cylinder, Vector3(-x * 0.45f, 0, 0),
                 Vector3(0.3f, 0.14f, 0.3f), cuff)
            ->transform()
            ->SetLocalRotation(engine::Mathf::Euler(0, 0, 90));
        // The punch volume on this side: wide enough for the enemies queuing there.
        auto* volume = GameObject::Create(std::string("Punch") + side, go->transform());
        // The centre lies about 1.0 out to the side. With a width of 1.6 the box covers roughly
        // 0.2 to 1.8, which includes the fist at its furthest reach of 1.05 and leaves a narrow
        // gap in the middle.
        volume->transform()->SetLocalPosition(Vector3(x * 2.4f, 0, 0));
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = Vector3(1.6f, 1.8f, 1.6f);
        // The list ends up with the left volume first, then the right.
        gloves->triggers.emplace_back(volume->AddComponent<SimpleTrigger>());
    }
    // The animation sits on the root because the clip names its targets as children of that
    // object.
    auto* anim = go->AddComponent<engine::Animation>();
    anim->AddClip(GlovesPunchClip());
    // The punching loop runs from the start; the clip's events alone mark when a punch counts.
    anim->playAutomatically = true;
    go->AddComponent<BoxGlovesMovement>();
    return gloves;
});

// ---- Rocket launcher and rockets ---------------------------------------------------------------

const Prefab<Rocket> kRocket("Rocket", [] {
    auto* go = GameObject::Create("Rocket");
    // Nose along +z: the rocket looks along its flight.
    AddShape(go->transform(), "Body", engine::PrimitiveMesh::Capsule, Vector3(0), Vector3(0.2f, 0.6f, 0.2f),
             Color(0.92f, 0.92f, 0.95f), Color(0.25f, 0.25f, 0.28f, 1))
        ->transform()
        ->SetLocalRotation(engine::Mathf::Euler(90, 0, 0));
    AddShape(go->transform(), "Nose", engine::PrimitiveMesh::Sphere, Vector3(0, 0, 0.26f), Vector3(0.2f),
             Color(0.95f, 0.25f, 0.2f), Color(0.5f, 0.1f, 0.05f, 1));
    auto* flame = Sparks(go->transform(), "Exhaust", Color(1, 0.6f, 0.2f), true);
    flame->transform()->SetLocalPosition(Vector3(0, 0, -0.3f));
    // Half a turn about y sends the exhaust backwards, away from the nose.
    flame->transform()->SetLocalRotation(engine::Mathf::Euler(0, 180, 0));
    flame->rateOverTime = 60;
    auto* rocket = go->AddComponent<Rocket>();
    rocket->rocketSpeed = 11;
    rocket->damageRange = 1.6f;
    rocket->explosion = &ExplosionPrefab();
    // The slope grows from 0.4 to 2, so the value climbs slowly at first and fastest at the end: a
    // gentle launch, then a rush.
    rocket->speedCurve = AnimationCurve({Keyframe(0, 0, 0, 0.4f), Keyframe(1, 1, 2, 0)});
    // A mask holds one bit per layer, so the layer's index has to be shifted into place rather
    // than used as the mask.
    rocket->layerMask = engine::LayerMask(1u << kEnemyLayer);
    rocket->bodyPartlayerMask = engine::LayerMask(1u << kBodyPartLayer); // loose parts and ragdolls only
    return rocket;
});

const Prefab<RocketLauncherShooter> kLauncher("RocketLauncher", [] {
    auto* go = GameObject::Create("RocketLauncher");
    auto* shooter = go->AddComponent<RocketLauncherShooter>();
    shooter->playerStats = Stats();
    shooter->fireRate = 1.0f;
    shooter->lockDownDuration = 0.5f;
    shooter->attackRange = 7.0f;
    // Only the address is taken here.
    shooter->rocketPrefab = &kRocket;
    auto* movement = go->AddComponent<RocketLauncherMovement>();
    movement->offset = Vector3(-0.9f, 2.7f, -0.4f);
    movement->followSpeed = 6;
    movement->offsetRandomize = Vector3(0, 0.22f, 0);
    movement->duration = 1.4f;
    // One up-and-down swing that begins and ends at 0, so it can repeat without a jolt. Only y is
    // set in offsetRandomize, which limits the bobbing to the vertical.
    movement->offsetRandomizer =
        AnimationCurve({Keyframe(0, 0), Keyframe(0.25f, 1), Keyframe(0.75f, -1), Keyframe(1, 0)});
    // A little hover pad under a turning tube.
    AddShape(go->transform(), "Pad", engine::PrimitiveMesh::Cylinder, Vector3(0, -0.25f, 0),
             Vector3(0.5f, 0.08f, 0.5f), Color(0.3f, 0.34f, 0.42f), Color(0.1f, 0.3f, 0.5f, 1));
    auto* thrust = Sparks(go->transform(), "Thrust", Color(0.4f, 0.8f, 1.0f), true);
    thrust->transform()->SetLocalPosition(Vector3(0, -0.3f, 0));
    // A quarter turn about x points the emission straight down.
    thrust->transform()->SetLocalRotation(engine::Mathf::Euler(90, 0, 0));
    // The tube and muzzle hang from their own child, so the turret can turn while the pad and its
    // thrust stay level.
    auto* turret = GameObject::Create("Turret", go->transform());
    turret->AddComponent<RocketLauncherGraphics>()->turnSpeed = 7;
    AddShape(turret->transform(), "Tube", engine::PrimitiveMesh::Cylinder, Vector3(0, 0, 0.1f),
             Vector3(0.26f, 0.7f, 0.26f), Color(0.35f, 0.5f, 0.3f))
        ->transform()
        ->SetLocalRotation(engine::Mathf::Euler(90, 0, 0));
    AddShape(turret->transform(), "Muzzle", engine::PrimitiveMesh::Cylinder, Vector3(0, 0, 0.48f),
             Vector3(0.3f, 0.06f, 0.3f), Color(0.2f, 0.2f, 0.22f))
        ->transform()
        ->SetLocalRotation(engine::Mathf::Euler(90, 0, 0));
    return shooter;
});

// ---- Guns --------------------------------------------------------------------------------------

engine::ParticleSystem* MuzzleFlash(Transform* parent, Vector3 at) {
    // Not looping, so the flash stays dark until it is played.
    auto* flash = Sparks(parent, "MuzzleFlash", Color(1, 0.85f, 0.4f), false);
    flash->transform()->SetLocalPosition(at);
    return flash;
}

// Searches depth first, starting with the root itself, and returns the first match in child order,
// so with duplicate names the earlier branch wins. Returns null when nothing matches; the root
// must not be null.
Transform* FindByName(Transform* root, const std::string& name) {
    if (root->gameObject()->name == name) return root;
    for (Transform* child : root->children())
        if (Transform* found = FindByName(child, name)) return found;
    return nullptr;
}

// ---- Pickups -----------------------------------------------------------------------------------

template <typename P> P* BuildPickup(const char* name, Color color) {
    // P must derive from CollectAndActivateItem, since the templates below return it as that type.
    // The item component sits on the root and the spin on the orb, so the drop movement and the
    // turning do not disturb each other.
    auto* go = GameObject::Create(name);
    auto* item = go->AddComponent<P>();
    // Up and over quickly, then a soft landing on the fighter.
    item->dropCurve = AnimationCurve({Keyframe(0, 0, 0, 1.6f), Keyframe(1, 1, 0.4f, 0)});
    auto* orb = GameObject::Create("Orb", go->transform());
    orb->AddComponent<Spin>()->axis = Vector3(0, 1, 0);
    // The glow is the same colour at 80 percent, which keeps the core's hue recognisable.
    AddShape(orb->transform(), "Core", engine::PrimitiveMesh::Sphere, Vector3(0), Vector3(0.55f), color,
             Color(color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1));
    AddShape(orb->transform(), "Ring", engine::PrimitiveMesh::Cylinder, Vector3(0),
             Vector3(0.85f, 0.05f, 0.85f), Color(1, 1, 1), Color(0.8f, 0.8f, 0.8f, 1));
    Sparks(go->transform(), "Sparkle", color, true)->rateOverTime = 40;
    return item;
}

// The four pickups differ only in activator class and colour. Sharing the base type lets one kind
// of spawner hold any of them.
const Prefab<CollectAndActivateItem> kBladePickup("BladePickup", [] {
    return BuildPickup<BladeManagerActivator>("BladePickup", Color(0.35f, 0.85f, 1.0f));
});
const Prefab<CollectAndActivateItem> kGlovesPickup("GlovesPickup", [] {
    return BuildPickup<BoxGloveManagerActivator>("GlovesPickup", Color(1.0f, 0.3f, 0.3f));
});
const Prefab<CollectAndActivateItem> kRocketPickup("RocketPickup", [] {
    return BuildPickup<RocketManagerActivator>("RocketPickup", Color(1.0f, 0.65f, 0.2f));
});
const Prefab<CollectAndActivateItem> kPistolPickup("PistolPickup", [] {
    return BuildPickup<PistolActivator>("PistolPickup", Color(0.75f, 1.0f, 0.35f));
});

// ---- Skill moves -------------------------------------------------------------------------------

template <typename M> M* MakeSkillMove(const char* name, const char* skill, const char* icon) {
    // M must be an Attack with these icon and skill fields. One sprite serves as both the base and
    // the active icon.
    auto* move = GameObject::Create(name)->AddComponent<M>();
    move->skillDataHolder = Skill(skill);
    move->activeIcon = move->baseIcon = engine::SpriteLibrary::Find(icon);
    return move;
}

const Prefab<Attack> kBladeAttack("BladeAttack", [] {
    auto* move = MakeSkillMove<BladeAttack>("BladeAttack", "BladeSkillData", "blades");
    move->blade = &kBlade;
    // A mirrored pair, equal to the first two offsets the blade manager gets in BuildPowerWeapons;
    // change both together.
    move->bladeOffsets = {{1.1f, 1.3f, -0.3f}, {-1.1f, 1.3f, -0.3f}};
    return move;
});
const Prefab<Attack> kGlovesAttack("GlovesAttack", [] {
    auto* move = MakeSkillMove<GlovesAttack>("GlovesAttack", "GlovesSkillData", "glove");
    move->boxGlovesPrefab = &kGloves;
    return move;
});
const Prefab<Attack> kRocketAttack("RocketLauncherAttack", [] {
    auto* move = MakeSkillMove<RocketLauncherAttack>("RocketLauncherAttack", "RocketSkillData", "rocket");
    move->blade = &kLauncher;
    return move;
});

// Runs the registration while the program's globals are being initialised. Globals in one source
// file are built from top to bottom, so this must stay below the three move templates; placed
// above them, it would ask for the names of objects not yet constructed. The comma expression only
// turns the void call into a value.
[[maybe_unused]] const bool kPowerMovesRegistered = (RegisterPowerMoveTemplates(), true);

} // namespace

void RegisterPowerMoveTemplates() {
    // The registry takes non-const pointers but the templates are const objects, so they may only
    // be read through it; changing one would be undefined behaviour. Each is registered under its
    // own name, such as "BladeAttack".
    for (const Prefab<Attack>* move : {&kBladeAttack, &kGlovesAttack, &kRocketAttack})
        engine::NamedRegistry<Prefab<Attack>>::Register(move->name(), const_cast<Prefab<Attack>*>(move));
}

// This and the accessors below return references to objects that live as long as the program, so
// callers may keep the address.
const Prefab<Blade>& BladePrefab() {
    return kBlade;
}
const Prefab<BoxGloves>& BoxGlovesPrefab() {
    return kGloves;
}
const Prefab<RocketLauncherShooter>& RocketLauncherPrefab() {
    return kLauncher;
}
const Prefab<Rocket>& RocketPrefab() {
    return kRocket;
}
const Prefab<CollectAndActivateItem>& BladePickupPrefab() {
    return kBladePickup;
}
const Prefab<CollectAndActivateItem>& GlovesPickupPrefab() {
    return kGlovesPickup;
}
const Prefab<CollectAndActivateItem>& RocketPickupPrefab() {
    return kRocketPickup;
}
const Prefab<CollectAndActivateItem>& PistolPickupPrefab() {
    return kPistolPickup;
}

// Creates the managers first, with or without a fighter, then the two guns that need a body to
// hang on.
void BuildPowerWeapons(Player* fighter) {
    GameObject::Create("PowerWeaponTally")->AddComponent<PowerWeaponTally>();

    auto* blades = GameObject::Create("BladeManager");
    blades->tag = "BladeManager";
    auto* bladeManager = blades->AddComponent<BladeManager>();
    bladeManager->skillDataHolder = Skill("BladeSkillData");
    bladeManager->blade = &kBlade;
    // Two uses can overlap: offsets for four blades, the second pair a little higher and wider.
    bladeManager->bladeOffsets = {
        {1.1f, 1.3f, -0.3f}, {-1.1f, 1.3f, -0.3f}, {1.5f, 2.3f, -0.3f}, {-1.5f, 2.3f, -0.3f}};
    // The three skill weapons must not begin on their own when the scene is built, so each manager
    // has its automatic start switched off.
    bladeManager->AutoStart = false;

    auto* gloves = GameObject::Create("BoxGloveManager");
    gloves->tag = "BoxGloveManager";
    auto* glovesManager = gloves->AddComponent<BoxGlovesManager>();
    glovesManager->skillDataHolder = Skill("GlovesSkillData");
    glovesManager->boxGlovesPrefab = &kGloves;
    glovesManager->autoStart = false;

    auto* rockets = GameObject::Create("RocketManager");
    rockets->tag = "RocketManager";
    auto* rocketManager = rockets->AddComponent<RocketLauncherManager>();
    rocketManager->skillDataHolder = Skill("RocketSkillData");
    rocketManager->rocketLauncherShooter = &kLauncher;
    rocketManager->autoStart = false;

    auto* pistol = GameObject::Create("PistolManager");
    pistol->tag = "PistolManager";
    auto* headManager = pistol->AddComponent<HeadWepaonManager>();
    headManager->duration = 7;
    // With no fighter the four managers still exist, but neither gun is built and the pistol
    // manager keeps no head weapon.
    if (!fighter) return;

    // The head gun: a turning mount above the head (it keeps aiming while the gun is hidden) and the
    // gun on it, shown by its manager.
    Transform* head = FindByName(fighter->transform(), "Head");
    // Without a bone called "Head" the mount hangs on the fighter's root. The height then changes
    // from 0.42 above the head to 2.3 above the root.
    auto* mount = GameObject::Create("HeadGunMount", head ? head : fighter->transform());
    mount->transform()->SetLocalPosition(Vector3(0, head ? 0.42f : 2.3f, 0));
    mount->AddComponent<HeadWeaponRotation>()->turnSpeed = 9;
    auto* headGun = GameObject::Create("HeadGun", mount->transform());
    auto* headWeapon = headGun->AddComponent<HeadWeapon>();
    const Color gunMetal(0.22f, 0.24f, 0.3f), accent(0.75f, 1.0f, 0.35f);
    AddShape(headGun->transform(), "Barrel", engine::PrimitiveMesh::Box, Vector3(0, 0, 0.16f),
             Vector3(0.1f, 0.11f, 0.46f), gunMetal);
    AddShape(headGun->transform(), "Sight", engine::PrimitiveMesh::Box, Vector3(0, 0.09f, 0.05f),
             Vector3(0.05f, 0.06f, 0.12f), accent, Color(0.4f, 0.6f, 0.1f, 1));
    AddShape(headGun->transform(), "Strap", engine::PrimitiveMesh::Box, Vector3(0, -0.1f, 0),
             Vector3(0.3f, 0.05f, 0.3f), Color(0.4f, 0.26f, 0.16f));
    Transform* headMuzzle = GameObject::Create("ShootPoint", headGun->transform())->transform();
    // The barrel is centred at 0.16 and 0.46 long, so it ends at 0.39. Shots start just past the
    // tip at 0.42, and the flash sits slightly further out at 0.44.
    headMuzzle->SetLocalPosition(Vector3(0, 0, 0.42f));
    headWeapon->shootPoint = headMuzzle;
    headWeapon->muzzleFlash = MuzzleFlash(headGun->transform(), Vector3(0, 0, 0.44f));
    headWeapon->projectilePrefab = &PlayerBulletPrefab();
    headWeapon->fireRate = 0.4f;
    headWeapon->damage = 6;
    // Hides the gun with all its children but leaves the mount active. The manager gets a direct
    // pointer below, so it needs no search that might skip inactive objects.
    headGun->SetActive(false);
    headManager->headWeapon = headWeapon;

    // The body gun: strapped at the hip, facing where the fighter faces, firing while the gun clips
    // say so (on at the end of the draw, off as the disarm starts).
    Transform* model = FindByName(fighter->transform(), "Model");
    Transform* hips = FindByName(fighter->transform(), "Hips");
    // Parented to the model rather than the hips, so the gun turns with the model but does not
    // inherit the sway of the hip bone, which is given below as the point to follow.
    auto* bodyGun = GameObject::Create("BodyGun", model ? model : fighter->transform());
    bodyGun->transform()->SetLocalPosition(Vector3(0, 1.0f, 0.35f));
    AddShape(bodyGun->transform(), "Barrel", engine::PrimitiveMesh::Box, Vector3(0, 0, 0.12f),
             Vector3(0.09f, 0.1f, 0.4f), gunMetal);
    AddShape(bodyGun->transform(), "Band", engine::PrimitiveMesh::Box, Vector3(0, 0, -0.02f),
             Vector3(0.12f, 0.13f, 0.06f), accent);
    auto* follow = bodyGun->AddComponent<BodyWeaponMovement>();
    follow->followPoint = hips;
    follow->offset = Vector3(0, 0.05f, -0.45f);
    auto* bodyWeapon = bodyGun->AddComponent<BodyWeapon>();
    Transform* bodyMuzzle = GameObject::Create("ShootPoint", bodyGun->transform())->transform();
    // The same arrangement as on the head gun: the barrel ends at 0.12 + 0.2 = 0.32, the shots
    // start at 0.34 and the flash sits at 0.36.
    bodyMuzzle->SetLocalPosition(Vector3(0, 0, 0.34f));
    bodyWeapon->shootPoint = bodyMuzzle;
    bodyWeapon->muzzleFlash = MuzzleFlash(bodyGun->transform(), Vector3(0, 0, 0.36f));
    bodyWeapon->projectilePrefab = &PlayerBulletPrefab();
    bodyWeapon->fireRate = 0.3f;
    bodyWeapon->damage = 4;
    // Looks on the fighter's own object only. Without a dispatcher the gun is still built, but
    // nothing here starts it firing.
    if (auto* dispatcher = fighter->gameObject()->GetComponent<AAnimationEventTrigger>()) {
        // The dispatcher's events can outlive the gun, so the callbacks hold a Ref and test it
        // before each call.
        engine::Ref<BodyWeapon> gun(bodyWeapon);
        auto on = std::make_shared<AnimEvent>();
        on->eventName = kBodyGunOnEvent;
        on->events.Add([gun] {
            if (gun) gun->StartShooting();
        });
        auto off = std::make_shared<AnimEvent>();
        off->eventName = kBodyGunOffEvent;
        off->events.Add([gun] {
            if (gun) gun->StopShooting();
        });
        // Handed over only once name and callback are set; shared ownership keeps the entries
        // alive after this function returns.
        dispatcher->AddEvent(on);
        dispatcher->AddEvent(off);
    }
}

// Builds one slot per pickup kind, stacked at the left edge of the screen, each with a progress
// ring and the spawner that is given it.
void BuildPickupSpawners(Transform* gameScreen) {
    struct Kind {
        const char* name;
        const char* icon;
        // Points at one of the file-level templates, which outlive every spawner.
        const Prefab<CollectAndActivateItem>* pickup;
        float interval;
        Color color;
    };
    // Staggered intervals so the pickups spread over a fight instead of arriving together.
    const Kind kinds[] = {
        {"BladeSpawner", "blades", &kBladePickup, 9.0f, Color(0.35f, 0.85f, 1.0f)},
        {"GlovesSpawner", "glove", &kGlovesPickup, 11.0f, Color(1.0f, 0.35f, 0.35f)},
        {"RocketSpawner", "rocket", &kRocketPickup, 13.0f, Color(1.0f, 0.65f, 0.2f)},
        {"PistolSpawner", "gun", &kPistolPickup, 15.0f, Color(0.75f, 1.0f, 0.35f)},
    };
    namespace pal = ui::palette;
    auto* column = ui::Rect(gameScreen, "PickupSpawners", {0, 0.5f}, {110, 260}, {160, 700});
    // The centres fall at 255, 85, -85 and -255, evenly about the column's middle. Slots are 150
    // high and 170 apart, leaving gaps of 20. A fifth kind would land at -425, outside the
    // column's 700 units.
    float y = 255;
    for (const Kind& k : kinds) {
        auto* slot = ui::Rect(column->transform(), k.name, {0.5f, 0.5f}, {0, y}, {150, 150});
        y -= 170;
        // Later siblings draw over earlier ones, so the order matters: glow, dark disc, faint
        // track, progress ring, icon.
        ui::Picture(slot->transform(), "Glow", "circle_soft", {0, 0}, {180, 180},
                    Color(k.color.r, k.color.g, k.color.b, 0.3f));
        ui::Picture(slot->transform(), "Disc", "circle", {0, 0}, {132, 132}, Color(0.1f, 0.09f, 0.2f, 0.85f));
        ui::Picture(slot->transform(), "Track", "ring", {0, 0}, {146, 146}, Color(1, 1, 1, 0.18f));
        // Same sprite and size as the track, so the coloured ring covers it exactly as it fills.
        engine::Image* bar = ui::Picture(slot->transform(), "Bar", "ring", {0, 0}, {146, 146}, k.color);
        bar->type = engine::Image::Type::Filled;
        bar->fillMethod = engine::Image::FillMethod::Radial360;
        bar->fillOrigin = 2;
        // Starts empty, so only the faint track shows at first.
        bar->SetFillAmount(0);
        ui::Picture(slot->transform(), "Icon", k.icon, {0, 0}, {92, 92}, pal::kWhite);
        // Added once the ring exists, because the spawner is given it as its progress bar.
        auto* spawner = slot->gameObject()->AddComponent<CollectAndActivateSpawner>();
        spawner->targetItem = k.pickup;
        spawner->spawnInterval = k.interval;
        spawner->progressBar = bar;
    }
}

} // namespace content
