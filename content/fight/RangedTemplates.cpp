/*
 * Builds the ranged half of the fight in code: a Prefab constant pairs a name with a function that
 * creates an object tree, and templates point to one another by address, as the gun move does to
 * its bullet and the grenade to its blast. The move templates enter a name registry during static
 * initialisation, the enemy ones when RegisterEnemyTemplates is called. FinishEnemy runs on an
 * enemy whose common body exists and attaches what its kind needs. Ragdolls and loose parts are
 * left as callbacks, which make their objects only when the owning component runs them.
 */
#include "content/fight/RangedTemplates.h"

#include "content/GameDataCheck.h"

#include "content/SceneKit.h"
#include "content/fight/FightTemplates.h"
#include "content/rigs/HumanoidRig.h"
#include "content/rigs/RagdollRig.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gradient.h"
#include "engine/core/Mathf.h"
#include "engine/core/NamedRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/combat/AAnimationEventTrigger.h"
#include "game/combat/EShootingAttack.h"
#include "game/combat/GrenadeAttack.h"
#include "game/combat/GunShootAttack.h"
#include "game/combat/HarponAttack.h"
#include "game/combat/PlayerAttacker.h"
#include "game/combat/ShutGunAttack.h"
#include "game/combat/SimpleTrigger.h"
#include "game/enemies/BodyPartExplode.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyColorChanger.h"
#include "game/enemies/EnemyRagdollSpawner.h"
#include "game/enemies/RagdollManager.h"
#include "game/enemies/ScreenShacker.h"
#include "game/framework/ParticlePool.h"
#include "game/player/PlayerProjectile.h"
#include "game/player/PlayerStats.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/Harpon.h"
#include "game/weapons/Shutgun.h"

#include <memory>
#include <string>
#include <vector>

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::Prefab;
using engine::Transform;
using engine::Vector3;

namespace content {

namespace {

// Hands the same renderer back so that a call can wrap Shape, as the slug and the fuse do.
engine::MeshRenderer* Glow(engine::MeshRenderer* r, Color emission) {
    r->material()->emission = emission;
    return r;
}

// Makes a visual without a collider. The size goes to the renderer and not to the transform's
// scale, so children added under the object are not stretched by it.
engine::MeshRenderer* Shape(Transform* parent, const char* name, engine::PrimitiveMesh mesh, Vector3 at,
                            Vector3 size, Color color) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->size = size;
    r->material()->color = color;
    return r;
}

// ---- Bullets -----------------------------------------------------------------------------------

// The hit volume of a bullet reaches down to the floor: the play field is one plane seen from the
// side, so a shot at chest height hits whoever stands in its lane, tall or short.
PlayerProjectile* MakeBullet(const char* name, const char* target, float speed, Color color) {
    auto* go = GameObject::Create(name);
    auto* volume = go->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = Vector3(0.3f, 1.5f, 1.2f);
    // With a height of 1.5 and a centre at -0.55, the box runs from 1.3 below the bullet to 0.2
    // above it. A bullet flying at 1.3 or lower therefore touches the floor with its volume; a
    // higher muzzle needs a taller box.
    volume->center = Vector3(0, -0.55f, 0);
    auto* bullet = go->AddComponent<PlayerProjectile>();
    bullet->attackingType = target;
    bullet->speed = speed;
    // Both bullets share one lifetime, so their difference in speed, 26 against 13, is also a
    // difference in reach.
    bullet->lifeTime = 1.2f;
    Glow(Shape(go->transform(), "Slug", engine::PrimitiveMesh::Capsule, Vector3(0), Vector3(0.1f, 0.1f, 0.1f),
               color),
         color);
    // The streak is centred on the slug and sticks out on both sides of it, so it looks the same
    // when the bullet is turned half round.
    auto* trail = Shape(go->transform(), "Trail", engine::PrimitiveMesh::Box, Vector3(0),
                        Vector3(0.5f, 0.04f, 0.04f), Color(color.r, color.g, color.b, 0.6f));
    trail->material()->emission = color;
    return bullet;
}

const Prefab<PlayerProjectile> kPlayerBullet("PlayerBullet", [] {
    return MakeBullet("PlayerBullet", "Enemy", 26, Color(1.0f, 0.85f, 0.3f));
});
const Prefab<PlayerProjectile> kEnemyBullet("EnemyBullet", [] {
    return MakeBullet("EnemyBullet", "Player", 13, Color(1.0f, 0.3f, 0.25f));
});

// ---- Grenade and its blast ---------------------------------------------------------------------

const Prefab<ParticlePool> kExplosion("GrenadeExplosion", [] {
    // The root is the smoke that rolls up from the floor; the fireball and sparks sit above it.
    auto* smoke = OneShotParticles("GrenadeExplosion", nullptr);
    smoke->duration = 1.2f;
    // The smoke starts 0.05 seconds after the first fire and spark bursts, so the flash leads.
    smoke->bursts = {{0.05f, 22}};
    smoke->shape = engine::ParticleShape::Sphere;
    smoke->shapeRadius = 0.6f;
    smoke->startLifetime = {0.9f, 1.6f};
    smoke->startSpeed = {0.8f, 2.2f};
    smoke->startSize = {0.9f, 1.6f};
    smoke->startColor = Color(0.32f, 0.3f, 0.3f, 0.8f);
    smoke->startColorAlternate = Color(0.5f, 0.46f, 0.42f, 0.75f);
    smoke->colorOverLifetime = FadeOverLife(Color(1, 1, 1), Color(0.8f, 0.8f, 0.8f), 0.5f);
    smoke->sizeOverLifetime = AnimationCurve::EaseInOut(0, 0.6f, 1, 1.8f);
    // Negative gravity lifts the smoke, while the drag below uses up the speed of the burst.
    smoke->gravityModifier = -0.12f;
    smoke->drag = 1.5f;

    // Fire and sparks are children of the smoke, so placing the root places the whole blast.
    auto* fire = OneShotParticles("Fireball", smoke->transform());
    fire->transform()->SetLocalPosition(Vector3(0, 0.7f, 0));
    fire->duration = 0.6f;
    fire->bursts = {{0.0f, 48}, {0.05f, 20}};
    fire->shape = engine::ParticleShape::Sphere;
    fire->shapeRadius = 0.4f;
    fire->startLifetime = {0.35f, 0.75f};
    fire->startSpeed = {3.0f, 8.0f};
    fire->startSize = {0.7f, 1.4f};
    // Drawn over the scene, not added to it: the fire stays orange against the pale office walls.
    fire->startColor = Color(1.0f, 0.5f, 0.08f);
    fire->startColorAlternate = Color(1.0f, 0.78f, 0.2f);
    fire->colorOverLifetime = FadeOverLife(Color(1, 1, 1), Color(0.85f, 0.25f, 0.08f), 0.5f);
    // Each flame swells from 0.5 to 1.25 times its start size in the first 15 percent of its life
    // and then shrinks to 0.2. One that lives 0.6 seconds is largest at 0.09.
    fire->sizeOverLifetime = AnimationCurve({Keyframe(0, 0.5f), Keyframe(0.15f, 1.25f), Keyframe(1, 0.2f)});
    // Strong drag brakes the fast start, so the fire stays a ball and does not spray across the
    // room.
    fire->drag = 3.0f;

    auto* sparks = OneShotParticles("Sparks", smoke->transform());
    sparks->transform()->SetLocalPosition(Vector3(0, 0.6f, 0));
    // Turns the cone's axis from forward to straight up, so the wide 70 degree cone throws sparks
    // up and outwards.
    sparks->transform()->SetLocalRotation(engine::Mathf::Euler(-90, 0, 0));
    sparks->duration = 0.8f;
    sparks->bursts = {{0.0f, 26}};
    sparks->shape = engine::ParticleShape::Cone;
    sparks->shapeAngle = 70;
    sparks->startLifetime = {0.4f, 0.8f};
    sparks->startSpeed = {7.0f, 13.0f};
    sparks->startSize = {0.1f, 0.2f};
    sparks->startColor = Color(1.0f, 0.95f, 0.6f);
    sparks->colorOverLifetime = FadeOverLife(Color(1, 1, 1), Color(1, 0.6f, 0.2f), 0.5f);
    sparks->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.3f);
    // Unlike the smoke, the sparks are pulled down again and fall in arcs.
    sparks->gravityModifier = 1.2f;
    sparks->additive = true;
    // Grenades and rockets blow up many times in a fight: the blast is played from a pool and goes
    // back to it once its smoke has cleared.
    auto* pooled = smoke->gameObject()->AddComponent<ParticlePool>();
    pooled->Particle = smoke;
    // Has to outlast the slowest smoke, or a blast would be taken back while still visible. The
    // burst at 0.05 plus the longest life of 1.6 seconds ends at 1.65, well inside 4.
    pooled->ParticleDuration = 4.0f;
    pooled->initialPoolSize = 4;
    return pooled;
});

const Prefab<Grenade> kGrenade("Grenade", [] {
    auto* go = GameObject::Create("Grenade");
    auto* grenade = go->AddComponent<Grenade>();
    grenade->explodeDelay = 0.45f;
    grenade->dropHight = 2.4f;
    grenade->explodeParticles = &kExplosion;
    grenade->animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The steep slope of 6 out of the first key makes the grenade pop up from nothing, overshoot
    // to 1.1 and settle at its full size.
    grenade->scaleCurve = AnimationCurve({Keyframe(0, 0, 0, 6), Keyframe(0.3f, 1.1f), Keyframe(1, 1)});
    grenade->layerMask = engine::LayerMask(1u << kEnemyLayer);
    // A mask is a set of bits, hence the shift by the layer number. Enemies and loose parts are
    // kept in separate masks; the parts made in AddLooseParts carry this layer.
    grenade->bodyPartlayerMask = engine::LayerMask(1u << kBodyPartLayer);
    Transform* t = go->transform();
    // Centred at 0.16 and 0.34 high, the shell has its bottom at -0.01, so the grenade's origin is
    // the point where it rests on the floor.
    Shape(t, "Shell", engine::PrimitiveMesh::Sphere, Vector3(0, 0.16f, 0), Vector3(0.3f, 0.34f, 0.3f),
          Color(0.24f, 0.34f, 0.16f));
    Shape(t, "Cap", engine::PrimitiveMesh::Cylinder, Vector3(0, 0.36f, 0), Vector3(0.1f, 0.08f, 0.1f),
          Color(0.55f, 0.55f, 0.58f));
    Glow(Shape(t, "Fuse", engine::PrimitiveMesh::Sphere, Vector3(0, 0.43f, 0), Vector3(0.07f),
               Color(1, 0.4f, 0.1f)),
         Color(1, 0.45f, 0.1f));
    return grenade;
});

// ---- The fighter's ranged moves ----------------------------------------------------------------

PlayerStats* Stats() {
    // Looked up while a move is being built, so the PlayerStats asset has to be in the database by
    // then.
    return RequiredAsset<PlayerStats>("PlayerStats");
}

// Shared start of the fighter's moves: one sprite serves as both the active and the base icon, so
// M needs both fields. The enemy gun is built without it because its icon fields have other names.
template <typename M> M* MakeRangedMove(const char* name, const char* icon) {
    auto* move = GameObject::Create(name)->AddComponent<M>();
    move->activeIcon = move->baseIcon = engine::SpriteLibrary::Find(icon);
    return move;
}

// The registry uses the template's name, "GunShootAttack", and not the object's name, "HandGun".
// The other moves differ in the same way.
const Prefab<Attack> kGunMove("GunShootAttack", [] {
    auto* move = MakeRangedMove<GunShootAttack>("HandGun", "gun");
    // The fighter's gun and the enemy's use the same event name, so a change to the constant has
    // to reach the animations of both.
    move->animEvent->eventName = kGunShotEvent;
    move->projectileCount = 3;
    // Only the template's address is stored here, so building the move does not build a bullet.
    move->projectilePrefab = &kPlayerBullet;
    return move;
});

// Makes an empty clip that plays once. The caller adds the curves, and their last key should not
// lie beyond the length given here.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length) {
    auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, length);
    return clip;
}

// One shotgun riding beside the hip on one side (side -1: left, 1: right), barrels pointing outwards.
Shutgun* BuildShotgun(Transform* parent, float side) {
    auto* go = GameObject::Create(side < 0 ? "ShotgunL" : "ShotgunR", parent);
    auto* gun = go->AddComponent<Shutgun>();
    go->AddComponent<ShutGunMovement>();
    gun->playerStats = Stats();
    gun->shotCount = 3;
    gun->fireRate = 0.28f;

    auto* graphics = GameObject::Create("Graphics", go->transform());
    // The side acts as a sign on each x offset, here giving -0.5 or 0.5, so the left gun mirrors
    // the right. A value other than -1 or 1 would also stretch the distances.
    graphics->transform()->SetLocalPosition(Vector3(side * 0.5f, 0.2f, -0.25f));
    Transform* g = graphics->transform();
    const Color metal(0.2f, 0.21f, 0.24f), wood(0.55f, 0.32f, 0.16f);
    AddBox(g, "Stock", Vector3(-side * 0.12f, -0.04f, 0), Vector3(0.3f, 0.12f, 0.1f), wood);
    AddBox(g, "BarrelTop", Vector3(side * 0.3f, 0.03f, 0), Vector3(0.6f, 0.06f, 0.06f), metal);
    AddBox(g, "BarrelLow", Vector3(side * 0.3f, -0.03f, 0), Vector3(0.6f, 0.06f, 0.06f), metal);
    auto* flash = Glow(Shape(g, "Flash", engine::PrimitiveMesh::Sphere, Vector3(side * 0.7f, 0, 0),
                             Vector3(0.36f, 0.24f, 0.24f), Color(1, 0.85f, 0.4f)),
                       Color(1, 0.7f, 0.2f));
    // Hidden until the ShootShutGun clip switches it on through its "active" curve.
    flash->gameObject()->SetActive(false);

    auto* anim = go->AddComponent<engine::Animation>();
    // The clips are meant to be played through the gun's anim field, so none may start by itself.
    anim->playAutomatically = false;
    auto show = Clip("ShowShutGun", 0.35f);
    // A curve drives a single component, so the three axes each get their own. The scale
    // overshoots to 1.18 before it settles at 1.
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
        show->SetCurve("Graphics", axis,
                       AnimationCurve({Keyframe(0, 0), Keyframe(0.22f, 1.18f), Keyframe(0.35f, 1)}));
    // The right gun starts at -80 degrees and the left at 80, which points both pairs of barrels
    // almost straight down. They swing outwards, pass the level by 6 degrees and come to rest at
    // 0.
    show->SetCurve("Graphics", "localEulerAngles.z",
                   AnimationCurve({Keyframe(0, side * -80), Keyframe(0.25f, side * 6), Keyframe(0.35f, 0)}));
    // Ends at scale 0, which is where ShowShutGun starts, so one can follow the other without a
    // jump.
    auto hide = Clip("HideShutGun", 0.2f);
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
        hide->SetCurve("Graphics", axis, AnimationCurve({Keyframe(0, 1), Keyframe(0.2f, 0)}));
    auto shoot = Clip("ShootShutGun", 0.16f);
    // Recoil: the gun is pulled in towards the body by 0.14 within 0.04 seconds and then slides
    // back. The first and last keys must equal the resting x of Graphics set above, or the gun
    // would jump when the clip starts and stay displaced after it.
    shoot->SetCurve("Graphics", "localPosition.x",
                    AnimationCurve({Keyframe(0, side * 0.5f), Keyframe(0.04f, side * 0.36f),
                                    Keyframe(0.16f, side * 0.5f)}));
    // Curve paths name children starting from the object that holds the Animation, so renaming
    // Graphics or Flash above means changing the paths too. The flash comes on with the shot and
    // is off by 0.07 seconds.
    shoot->SetCurve("Graphics/Flash", "active", AnimationCurve({Keyframe(0, 1), Keyframe(0.07f, 0)}));
    for (auto& clip : {show, hide, shoot})
        anim->AddClip(clip);
    gun->anim = anim;
    gun->graphics = graphics;

    // Hangs on the gun and not on Graphics, whose scale the hide clip takes to 0, so the range
    // keeps its size while the gun is hidden.
    auto* range = GameObject::Create("Range", go->transform());
    auto* box = range->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(6.5f, 2.4f, 1.6f);
    // At 6.5 wide with its centre 3.3 out, the box covers 0.05 to 6.55 on the gun's own side. The
    // two ranges do not overlap, so someone standing on the left is not in the right gun's range.
    box->center = Vector3(side * 3.3f, 0.1f, 0);
    gun->trigger = range->AddComponent<SimpleTrigger>();
    return gun;
}

const Prefab<Attack> kShotgunMove("ShutGunAttack", [] {
    auto* move = MakeRangedMove<ShutGunAttack>("Shotguns", "shotgun");
    // The left gun goes in first, so index 0 is the left and index 1 the right.
    for (float side : {-1.0f, 1.0f})
        move->shutGun.emplace_back(BuildShotgun(move->transform(), side));
    return move;
});

const Prefab<Attack> kGrenadeMove("GrenadeAttack", [] {
    auto* move = MakeRangedMove<GrenadeAttack>("Grenades", "grenade");
    move->playerStats = Stats();
    move->grenade = &kGrenade;
    move->grenadeCount = 3;
    move->throwDistance = 2.2f;
    move->dropRate = 0.12f;
    return move;
});

const Prefab<Attack> kHarpoonMove("HarponAttack", [] {
    auto* move = MakeRangedMove<HarponAttack>("Harpoon", "harpoon");
    auto* launcher = GameObject::Create("Launcher", move->transform());
    launcher->transform()->SetLocalPosition(Vector3(0, 1.25f, -0.3f));
    auto* harpoon = launcher->AddComponent<Harpon>();
    harpoon->duration = 0.22f;
    harpoon->launchCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    harpoon->pullDuration = 0.42f;
    // Read over the pull duration, the curve covers 0.85 of the way in 0.7 of the time, about 0.29
    // of 0.42 seconds. Its flat ends ease the pull in and out.
    harpoon->pullCurve = AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(0.7f, 0.85f), Keyframe(1, 1, 0, 0)});
    auto* hook = GameObject::Create("Hook", launcher->transform());
    const Color steel(0.72f, 0.75f, 0.8f);
    // The shaft lies behind the hook's origin, from -0.3 to 0 in z, and the tip reaches 0.08 in
    // front. The origin is thus at the head, which is the point the harpoon moves and the rope is
    // tied to.
    Shape(hook->transform(), "Shaft", engine::PrimitiveMesh::Box, Vector3(0, 0, -0.15f),
          Vector3(0.05f, 0.05f, 0.3f), steel);
    Shape(hook->transform(), "Tip", engine::PrimitiveMesh::Box, Vector3(0, 0, 0.03f),
          Vector3(0.16f, 0.05f, 0.1f), steel);
    harpoon->harpon = hook->transform();
    move->harpon = harpoon;

    auto* rope = launcher->AddComponent<HarponRope>();
    auto* line = launcher->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.05f;
    line->startColor = Color(0.55f, 0.4f, 0.24f);
    line->endColor = Color(0.7f, 0.55f, 0.34f);
    rope->lineRenderer = line;
    // The rope runs between the launcher and the hook, and the hook must be the same transform
    // that the harpoon was given above, or the line would not follow it.
    rope->mainParent = launcher->transform();
    rope->harponHook = hook->transform();
    rope->bounceSpeed = 18;
    rope->bounceMaxDistance = 0.3f;
    return move;
});

// Built without a muzzle or a flash, since those belong to one gunner's hand; AddGunnerWeapon sets
// attackPoint and nuzzleFlash on the built move.
const Prefab<Attack> kEnemyGunMove("EShootingAttack", [] {
    auto* move = GameObject::Create("EnemyGun")->AddComponent<EShootingAttack>();
    move->animEvent->eventName = kGunShotEvent;
    move->projectileCount = 1;
    move->projectilePrefab = &kEnemyBullet;
    move->defaultActiveIcon = move->defaultBaseIcon = engine::SpriteLibrary::Find("gun");
    return move;
});

// Registers the moves as a side effect of static initialisation; the comma expression merely gives
// the constant a value. Constants in one file are initialised from top to bottom, so this line
// must stay below the five move templates, or their names would be read before they are
// constructed.
[[maybe_unused]] const bool kRangedRegistered = (RegisterRangedTemplates(), true);

// ---- Death effects -----------------------------------------------------------------------------

// A hand gun in a hand: returns the muzzle point.
Transform* HandGun(Transform* hand) {
    auto* gun = GameObject::Create("Gun", hand);
    gun->transform()->SetLocalPosition(Vector3(0, -0.1f, 0.12f));
    AddBox(gun->transform(), "Barrel", Vector3(0, 0, 0.1f), Vector3(0.07f, 0.09f, 0.3f),
           Color(0.1f, 0.1f, 0.12f));
    AddBox(gun->transform(), "Grip", Vector3(0, -0.08f, 0), Vector3(0.06f, 0.14f, 0.08f),
           Color(0.18f, 0.18f, 0.2f));
    auto* muzzle = GameObject::Create("Muzzle", gun->transform());
    // The barrel ends at 0.25 (centre 0.1 plus half of 0.3), so the muzzle point lies 0.03 in
    // front of it and shots start clear of the gun.
    muzzle->transform()->SetLocalPosition(Vector3(0, 0, 0.28f));
    return muzzle->transform();
}

// The system sits on the muzzle object itself and so moves with the hand. With no loop, no start
// on awake and no steady rate, a play gives just the one burst of 8 particles.
engine::ParticleSystem* MuzzleFlash(Transform* muzzle) {
    auto* fx = muzzle->gameObject()->AddComponent<engine::ParticleSystem>();
    fx->loop = false;
    fx->playOnAwake = false;
    fx->rateOverTime = 0;
    fx->duration = 0.1f;
    fx->bursts = {{0, 8}};
    fx->startLifetime = {0.05f, 0.1f};
    fx->startSpeed = {2, 4};
    fx->startSize = {0.15f, 0.3f};
    fx->shapeAngle = 15;
    fx->startColor = Color(1, 0.55f, 0.3f);
    fx->additive = true;
    return fx;
}

// The list may be empty: AddSpawnedRagdoll passes none, and its callback adds the renderers once
// the ragdoll exists.
EnemyColorChanger* AddFade(GameObject* on, Enemy* enemy,
                           const std::vector<engine::MeshRenderer*>& renderers) {
    auto* fade = on->AddComponent<EnemyColorChanger>();
    fade->enemy = enemy;
    for (engine::MeshRenderer* r : renderers)
        fade->skinnedMeshRenderers.emplace_back(r);
    fade->duration = 3.4f;
    fade->targetColor = Color(0.32f, 0.31f, 0.36f);
    // The fade starts slowly and finishes fast. Read over the 3.4 seconds, only 0.15 of it is done
    // after about 1.2 seconds.
    fade->speedCurve = AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(0.35f, 0.15f), Keyframe(1, 1, 2, 0)});
    return fade;
}

// A separate ragdoll of the same look, made as an inactive child of the enemy at its death (a living
// enemy carries no ragdoll), whose colours then fade.
EnemyRagdollSpawner* AddSpawnedRagdoll(GameObject* go, const HumanoidRig& living, Enemy* enemy,
                                       const HumanoidLook& look, EnemyKind kind) {
    auto* spawner = go->AddComponent<EnemyRagdollSpawner>(); // before the fade: it reacts first
    spawner->enemy = enemy;
    spawner->poseSource = living.root;
    EnemyColorChanger* fade = AddFade(GameObject::Create("Fade", go->transform()), enemy, {});
    // Read once here, so the copy gets the rotation the model has now, whatever it is turned to
    // later.
    const engine::Quaternion facing = living.root->localRotation();
    // Runs long after this function has returned, so look, kind and facing are copied in and not
    // held by reference. The fade is held through a Ref and tested before use, so the ragdoll is
    // still made if the fade is gone by then.
    spawner->ragdollBuilder = [look, kind, facing,
                               fadeRef = engine::Ref<EnemyColorChanger>(fade)](EnemyRagdollSpawner& self) {
        engine::BuildScope scope;
        auto* holder = GameObject::Create("Ragdoll", self.transform());
        // Switched off before anything is built under it, so the bones do not start to fall while
        // they are still being put together.
        holder->SetActive(false);
        HumanoidRig copy = BuildHumanoidRig(holder->transform(), look);
        copy.root->SetLocalRotation(facing);
        // The look does not include a weapon, so a gunner's copy needs a gun of its own. Its
        // muzzle point is not used, as this gun does not fire.
        if (kind == EnemyKind::Gunner) HandGun(copy.handR);
        for (engine::Rigidbody* b : AddRagdoll(copy, false).bodies)
            self.bodys.emplace_back(b);
        self.enemyRangdoll = holder;
        if (EnemyColorChanger* f = fadeRef.get())
            for (engine::MeshRenderer* r : copy.renderers)
                f->skinnedMeshRenderers.emplace_back(r);
    };
    return spawner;
}

// Bits that burst off a heavy bruiser: his cap, his watch, his shirt buttons and a tooth, made when he
// goes down.
BodyPartExplode* AddLooseParts(GameObject* go, const HumanoidLook& look, Enemy* enemy) {
    auto* holder = GameObject::Create("LooseParts", go->transform());
    auto* burst = holder->AddComponent<BodyPartExplode>();
    burst->enemy = enemy;
    const Color hair = look.hair;
    // Only the hair colour is needed later, for the cap, so it is copied in and the callback does
    // not depend on the look it came from.
    burst->partsBuilder = [hair](BodyPartExplode& self) {
        struct Part {
            const char* name;
            Vector3 at, size;
            Color color;
        };
        // The offsets fit a standing body and are not adjusted for look.scale, so a change of the
        // bruiser's size may need new numbers here.
        const Part parts[] = {
            {"Cap", {0, 2.1f, 0}, {0.34f, 0.1f, 0.36f}, hair},
            {"Watch", {0.35f, 1.0f, 0.1f}, {0.12f, 0.08f, 0.12f}, Color(0.85f, 0.7f, 0.2f)},
            {"ButtonA", {-0.1f, 1.45f, 0.2f}, {0.09f, 0.09f, 0.05f}, Color(0.95f, 0.95f, 0.9f)},
            {"ButtonB", {0.1f, 1.3f, 0.2f}, {0.09f, 0.09f, 0.05f}, Color(0.95f, 0.95f, 0.9f)},
            {"Tooth", {0, 1.85f, 0.15f}, {0.06f, 0.08f, 0.05f}, Color(1, 1, 0.95f)},
        };
        engine::BuildScope scope;
        for (const Part& p : parts) {
            auto* part = GameObject::Create(p.name, self.transform());
            part->layer = kBodyPartLayer;
            part->tag = "BodyPart";
            part->transform()->SetLocalPosition(p.at);
            auto* r = part->AddComponent<engine::MeshRenderer>();
            r->mesh = engine::PrimitiveMesh::Box;
            r->size = p.size;
            r->material()->color = p.color;
            // The maximum is taken for each axis, so a collider is nowhere thinner than 0.08, as
            // thin boxes are easily missed in collisions. A button of 0.09 by 0.09 by 0.05 gets a
            // box 0.08 deep, while its visible size stays as it was.
            part->AddComponent<engine::BoxCollider>()->size = glm::max(p.size, Vector3(0.08f));
            auto* body = part->AddComponent<engine::Rigidbody>();
            body->drag = 0.6f;
            body->angularDrag = 1.5f;
            // Handed over inactive, so a part neither shows nor falls until it is switched on.
            part->SetActive(false);
            self.bodyParts.emplace_back(body);
        }
    };
    return burst;
}

void AddGunnerWeapon(GameObject* go, const HumanoidRig& rig, Enemy* enemy) {
    Transform* muzzle = HandGun(rig.handR);
    auto* attacker = go->AddComponent<PlayerAttacker>();
    attacker->attackTag = "Player";
    attacker->loadUI = false;
    auto* range = GameObject::Create("GunRange", go->transform());
    auto* box = range->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Centred on the gunner, so it reaches 6.5 to either side whichever way he faces, and from the
    // floor up to 2.
    box->size = Vector3(13.0f, 2.0f, 1.6f);
    box->center = Vector3(0, 1.0f, 0);
    attacker->rangeTrigger = range->AddComponent<SimpleTrigger>();
    Attack* built = kEnemyGunMove.Build();
    // Build returns the base type, and this cast is not checked at run time. If kEnemyGunMove is
    // made with another attack class, the type here has to change with it.
    auto* gun = static_cast<EShootingAttack*>(built);
    gun->transform()->SetParent(go->transform(), false);
    gun->attackPoint = muzzle;
    gun->nuzzleFlash = MuzzleFlash(muzzle);
    attacker->attacks.emplace_back(gun);
    (void)enemy;
}

} // namespace

void RegisterRangedTemplates() {
    // The registry takes non-const pointers, hence the cast. It is given the addresses of the
    // constants themselves, which live until the program ends.
    for (const Prefab<Attack>* move :
         {&kGunMove, &kShotgunMove, &kGrenadeMove, &kHarpoonMove, &kEnemyGunMove})
        engine::NamedRegistry<Prefab<Attack>>::Register(move->name(), const_cast<Prefab<Attack>*>(move));
}

// These templates are fetched through functions and registered on request, not during static
// initialisation. The registry keeps the addresses, so the functions must return long-lived
// objects.
void RegisterEnemyTemplates() {
    for (const Prefab<Enemy>* kind : {&LightBrawlerPrefab(), &HeavyBruiserPrefab(), &GunnerPrefab()})
        engine::NamedRegistry<Prefab<Enemy>>::Register(kind->name(), const_cast<Prefab<Enemy>*>(kind));
}

HumanoidLook GunnerLook() {
    HumanoidLook l;
    l.skin = Color(0.93f, 0.74f, 0.6f);
    l.hair = Color(0.05f, 0.05f, 0.06f);
    l.shirt = Color(0.16f, 0.17f, 0.22f);
    l.pants = Color(0.1f, 0.1f, 0.13f);
    l.shoes = Color(0.06f, 0.06f, 0.07f);
    l.gloves = Color(0.08f, 0.08f, 0.09f);
    l.scale = 0.98f;
    l.bulk = 0.95f;
    return l;
}

// The light brawler's own bones turn into its ragdoll, while the gunner and the bruiser are given
// a separate copy. The object must already carry its Collider and Animator, because the brawler's
// case looks them up here. With no default case, compilers can warn when a new kind is left out.
void FinishEnemy(EnemyKind kind, GameObject* go, const HumanoidRig& rig, Enemy* enemy,
                 const HumanoidLook& look) {
    switch (kind) {
    case EnemyKind::LightBrawler: {
        auto* ragdoll = go->AddComponent<RagdollManager>();
        ragdoll->enemy = enemy;
        ragdoll->mainCollider = go->GetComponent<engine::Collider>();
        ragdoll->graphics = rig.root;
        ragdoll->anim = go->GetComponent<engine::Animator>();
        // The bones get their bodies when the enemy dies: a living brawler carries none.
        ragdoll->bodyBuilder = [rig](RagdollManager& self) {
            engine::BuildScope scope;
            // The rig is copied into the callback, but it holds pointers to the living model's
            // parts, so those must still exist when the enemy dies.
            RagdollBodies bodies = AddRagdoll(rig, false);
            for (engine::Rigidbody* b : bodies.bodies)
                self.bodys.emplace_back(b);
            for (engine::Collider* c : bodies.colliders)
                self.colliders.emplace_back(c);
        };
        // The living model's own renderers fade here, since this kind has no separate ragdoll to
        // fade.
        AddFade(rig.root->gameObject(), enemy, rig.renderers);
        break;
    }
    case EnemyKind::Gunner:
        AddGunnerWeapon(go, rig, enemy);
        AddSpawnedRagdoll(go, rig, enemy, look, kind);
        break;
    case EnemyKind::HeavyBruiser:
        AddLooseParts(go, look, enemy);
        AddSpawnedRagdoll(go, rig, enemy, look, kind);
        break;
    }
}

ScreenShacker* AddScreenShake(engine::Camera* camera) {
    auto* shake = GameObject::Create("ScreenShacker")->AddComponent<ScreenShacker>();
    shake->cCamera = camera;
    // Starts at full strength, still has 0.7 at a quarter of the time, and ends flat at exactly 0,
    // so the shake dies away without a last jerk.
    shake->shakeCurve = AnimationCurve({Keyframe(0, 1, 0, 0), Keyframe(0.25f, 0.7f), Keyframe(1, 0, 0, 0)});
    shake->test1 = 0.3f;
    shake->test2 = 0.1f;
    return shake;
}

// These accessors return the file's own constants and not copies, so a move reached by function
// and one found by name are the same template. Other code should not build from them during its
// own static initialisation, as the constants may not be constructed yet.
const Prefab<PlayerProjectile>& PlayerBulletPrefab() {
    return kPlayerBullet;
}
const Prefab<PlayerProjectile>& EnemyBulletPrefab() {
    return kEnemyBullet;
}
const Prefab<Grenade>& GrenadePrefab() {
    return kGrenade;
}
const Prefab<ParticlePool>& ExplosionPrefab() {
    return kExplosion;
}
const Prefab<Attack>& GunMovePrefab() {
    return kGunMove;
}
const Prefab<Attack>& ShotgunMovePrefab() {
    return kShotgunMove;
}
const Prefab<Attack>& GrenadeMovePrefab() {
    return kGrenadeMove;
}
const Prefab<Attack>& HarpoonMovePrefab() {
    return kHarpoonMove;
}
const Prefab<Attack>& EnemyGunMovePrefab() {
    return kEnemyGunMove;
}

} // namespace content
