/*
 * Assembles the fight's objects in code: moves, pooled effects, floating numbers, enemies, the
 * fighter and the elevator. Templates are constants holding a build function, so an object is made
 * when its template is built, not when the template is defined. The move and effect templates are
 * also registered by name, for data assets to refer to. BuildEnemyKind and BuildFighter follow the
 * same path: set up the layers, build the rig and animator, add the body, then add gameplay
 * components and wire them to one another. Shared helpers supply the body, the hit flash and the
 * trigger volumes.
 */
#include "content/fight/FightTemplates.h"

#include "content/GameDataCheck.h"
#include "content/SceneKit.h"
#include "content/fight/FightTuning.h"
#include "content/fight/RangedTemplates.h"

#include "content/rigs/HumanoidRig.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gradient.h"
#include "engine/core/Mathf.h"
#include "engine/core/NamedRegistry.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/audio/AnimatorAudioPlayer.h"
#include "game/combat/AAnimationEventTrigger.h"
#include "game/combat/EPonchAttack.h"
#include "game/combat/FlyAttack.h"
#include "game/combat/KneeAttack.h"
#include "game/combat/PlayerAttacker.h"
#include "game/combat/SimplePunch.h"
#include "game/combat/SimpleTrigger.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAttacker.h"
#include "game/enemies/EnemyDeath.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyHitFeedback.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/FresnelEffectManager.h"
#include "game/enemies/HitSparks.h"
#include "game/framework/ParticlePool.h"
#include "game/level/Elevator.h"
#include "game/player/Player.h"
#include "game/player/PlayerAutoMovement.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerStats.h"
#include "game/player/WorldTextToast.h"

#include <memory>
#include <string>

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::Prefab;
using engine::Transform;
using engine::Vector3;
using C = engine::RigidbodyConstraints;

namespace content {

// The colour blends from `from` to `to` over the whole life, while the opacity stays full up to
// `opaqueUntil` and then falls evenly to zero. With 0.55, a particle is still opaque at 55% of its
// life and half transparent at 77.5%. `opaqueUntil` belongs between 0 and 1, as it is a key time
// between those two.
engine::Gradient FadeOverLife(Color from, Color to, float opaqueUntil) {
    return engine::Gradient({{from, 0}, {to, 1}}, {{1, 0}, {1, opaqueUntil}, {0, 1}});
}

// The emission rate is zero, so the system shows nothing until the caller adds bursts. Colour and
// size over lifetime are switched on here, so callers set both curves.
engine::ParticleSystem* OneShotParticles(const char* name, Transform* parent) {
    auto* ps = GameObject::Create(name, parent)->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = true;
    ps->rateOverTime = 0;
    ps->useColorOverLifetime = true;
    ps->useSizeOverLifetime = true;
    return ps;
}

namespace {

// ---- Moves -------------------------------------------------------------------------------------

template <typename M>
M* MakeMove(const char* name, const char* eventName, const char* active, const char* rest) {
    // M has to offer the stats, event and icon fields used below, and its animEvent must exist as
    // soon as the component is added, because it is written through at once. The event name ties
    // the move to the impact event of its animation clip, so the two must stay equal.
    auto* move = GameObject::Create(name)->AddComponent<M>();
    move->playerStats = RequiredAsset<PlayerStats>("PlayerStats");
    move->animEvent->eventName = eventName;
    move->activeIcon = engine::SpriteLibrary::Find(active);
    move->baseIcon = engine::SpriteLibrary::Find(rest);
    return move;
}

const Prefab<Attack> kPunch("SimplePunch",
                            [] { return MakeMove<SimplePunch>("Punch", kPunchHitEvent, "fist", "fist"); });
const Prefab<Attack> kKnee("KneeAttack",
                           [] { return MakeMove<KneeAttack>("KneeStrike", kKneeHitEvent, "knee", "knee"); });
const Prefab<Attack> kKick("FlyAttack", [] {
    return MakeMove<FlyAttack>("FlyingKick", kFlyKickHitEvent, "kick", "kick");
});
// Built by hand rather than through MakeMove because this move names its event and icon fields
// differently and is given no player stats.
const Prefab<Attack> kEnemyPunch("EPonchAttack", [] {
    auto* move = GameObject::Create("EnemyPunch")->AddComponent<EPonchAttack>();
    move->attackEvent->eventName = kPunchHitEvent;
    move->defaultActiveIcon = move->defaultBaseIcon = engine::SpriteLibrary::Find("fist");
    return move;
});

// ---- Effects -----------------------------------------------------------------------------------

// A pooled one-shot effect: the fight plays these many times over, so copies come back to a pool.
ParticlePool* Pooled(engine::ParticleSystem* ps, int poolSize) {
    // Call this last, once the duration and lifetime are set, because both are read here. A copy
    // is kept for the emission time plus the longest particle life, so the last particle can
    // finish: the death burst gets 0.6 + 0.7 = 1.3 s.
    auto* pooled = ps->gameObject()->AddComponent<ParticlePool>();
    pooled->Particle = ps;
    pooled->ParticleDuration = ps->duration + ps->startLifetime.max;
    pooled->initialPoolSize = poolSize;
    return pooled;
}

const Prefab<ParticlePool> kDeathBurst("DeathBurst", [] {
    auto* ps = OneShotParticles("DeathBurst");
    ps->duration = 0.6f;
    // Two bursts 0.06 s apart give 38 particles in all, so the explosion swells instead of
    // appearing in a single frame.
    ps->bursts = {{0.0f, 26}, {0.06f, 12}};
    ps->shape = engine::ParticleShape::Sphere;
    ps->shapeRadius = 0.35f;
    ps->startLifetime = {0.35f, 0.7f};
    ps->startSpeed = {2.5f, 6.5f};
    ps->startSize = {0.25f, 0.55f};
    ps->startColor = Color(1.0f, 0.86f, 0.3f);
    ps->startColorAlternate = Color(1.0f, 0.45f, 0.15f);
    ps->colorOverLifetime = FadeOverLife(Color(1, 1, 1), Color(1, 0.4f, 0.2f), 0.55f);
    // Particles swell from 0.6 to 1.2 times their size in the first 15% of their life, then shrink
    // to nothing.
    ps->sizeOverLifetime = AnimationCurve({Keyframe(0, 0.6f), Keyframe(0.15f, 1.2f), Keyframe(1, 0)});
    ps->drag = 2.5f;
    ps->additive = true;
    ps->transform()->SetLocalPosition(Vector3(0, 1, 0));
    return Pooled(ps, 8);
});

// The sparks of a hit landing on an enemy: a quick, bright spray.
const Prefab<ParticlePool> kHitSpark("HitSpark", [] {
    auto* ps = OneShotParticles("HitSpark");
    ps->duration = 0.15f;
    ps->bursts = {{0.0f, 10}};
    ps->shape = engine::ParticleShape::Cone;
    ps->shapeAngle = 35;
    ps->startLifetime = {0.12f, 0.25f};
    ps->startSpeed = {4.0f, 8.0f};
    ps->startSize = {0.08f, 0.18f};
    ps->startColor = Color(1.0f, 0.95f, 0.6f);
    ps->startColorAlternate = Color(1.0f, 0.6f, 0.2f);
    ps->colorOverLifetime = FadeOverLife(Color(1, 1, 1), Color(1, 0.5f, 0.2f), 0.55f);
    // Sparks shrink to a tenth of their size; with a longest life of 0.25 s and 0.15 s of
    // emission, a copy is busy for 0.4 s.
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.1f);
    ps->drag = 3.0f;
    ps->additive = true;
    return Pooled(ps, 12);
});

const Prefab<ParticlePool> kDeathDust("DeathDust", [] {
    auto* ps = OneShotParticles("DeathDust");
    ps->duration = 0.8f;
    ps->bursts = {{0.0f, 18}};
    ps->shape = engine::ParticleShape::Cone;
    ps->shapeAngle = 40;
    ps->shapeRadius = 0.3f;
    ps->startLifetime = {0.6f, 1.1f};
    ps->startSpeed = {1.5f, 4.0f};
    ps->startSize = {0.5f, 0.9f};
    ps->startColor = Color(0.92f, 0.9f, 0.86f, 0.85f);
    ps->startColorAlternate = Color(0.75f, 0.72f, 0.68f, 0.85f);
    ps->colorOverLifetime = FadeOverLife(Color(1, 1, 1), Color(0.9f, 0.9f, 0.9f), 0.55f);
    // Unlike the burst and the sparks, dust grows as it fades, from half size to 1.4 times.
    ps->sizeOverLifetime = AnimationCurve::EaseInOut(0, 0.5f, 1, 1.4f);
    // Negative gravity lets the dust drift slowly upwards, while the drag below takes away its
    // starting speed.
    ps->gravityModifier = -0.05f;
    ps->drag = 1.8f;
    return Pooled(ps, 8);
});

const Prefab<ParticlePool> kDeathStars("DeathStars", [] {
    auto* ps = OneShotParticles("DeathStars");
    ps->duration = 0.8f;
    ps->bursts = {{0.0f, 14}};
    ps->shape = engine::ParticleShape::Cone;
    ps->shapeAngle = 55;
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {3.0f, 6.0f};
    ps->startSize = {0.18f, 0.32f};
    ps->startColor = Color(1.0f, 0.95f, 0.45f);
    ps->startColorAlternate = Color(1.0f, 1.0f, 1.0f);
    ps->colorOverLifetime = FadeOverLife(Color(1, 1, 1), Color(1, 0.8f, 0.3f), 0.55f);
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.2f);
    // Positive gravity with no drag set makes the stars fly out and fall back in an arc.
    ps->gravityModifier = 0.6f;
    ps->additive = true;
    return Pooled(ps, 8);
});

// A pooled floating number.
struct NumberLook {
    // The number templates fill this struct by position, and rise, drift and pop are all floats,
    // so reordering the fields would swap their meaning without a compile error.
    Color color, outline;
    float fontSize, rise, drift, pop;
    int poolSize;
};
// The toast and its label sit on the same object, so moving or scaling that object carries the
// text along. Everything that differs between the damage and hit numbers comes in through `look`.
WorldTextToast* BuildNumber(const char* name, const NumberLook& look) {
    auto* go = GameObject::Create(name);
    auto* toast = go->AddComponent<WorldTextToast>();
    auto* label = go->AddComponent<engine::TextLabel3D>();
    label->color = look.color;
    label->outlineColor = look.outline;
    label->outlineWidth = 0.1f;
    label->fontSize = look.fontSize;
    toast->txtMessage = label;
    toast->riseHeight = look.rise;
    toast->drift = look.drift;
    toast->popScale = look.pop;
    toast->initialPoolSize = look.poolSize;
    return toast;
}

// The fighter's damage: red; 12 in the pool, the most numbers a crowd of 100 puts up at once.
const Prefab<WorldTextToast> kDamageNumber("DamageNumber", [] {
    return BuildNumber("DamageNumber", {Color(1.0f, 0.32f, 0.26f), Color(0.25f, 0.04f, 0.04f, 0.95f), 0.55f,
                                        1.1f, 0, 1.7f, 12});
});

// The number over an enemy for each of the fighter's hits: smaller, warm white, drifting a little to
// the side so a flurry stays readable; 16 in the pool for a crowd taking blades and gloves at once.
const Prefab<WorldTextToast> kHitNumber("HitNumber", [] {
    return BuildNumber("HitNumber", {Color(1.0f, 0.95f, 0.7f), Color(0.2f, 0.12f, 0.02f, 0.95f), 0.42f, 0.9f,
                                     0.25f, 1.5f, 16});
});

// ---- Shared body parts -------------------------------------------------------------------------

// Enemies walk through one another (a crowd of bodies shoving along one line only jitters and
// heaps up) and queue up by themselves instead (EnemyMovement), but still stand on the floor, meet
// the fighter's volumes and the building's kill zones.
void UseFightLayers() {
    // Runs for every enemy and fighter built, so it has to bear repetition: a layer is named only
    // while its name is empty, and switching off the same collision pair again changes nothing.
    if (engine::LayerMask::LayerToName(kPlayerLayer).empty())
        engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
    if (engine::LayerMask::LayerToName(kEnemyLayer).empty())
        engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
    engine::Physics::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer, true);
}

// The hit flash: a bright rim over every body part that fades out along the effect.
FresnelEffectManager* AddHitFlash(GameObject* go, const HumanoidRig& rig, Color rim) {
    // Each call makes its own material, shared by the body parts of one character but not between
    // characters. `rim` colours both the material and the later part of the gradient.
    auto* flash = go->AddComponent<FresnelEffectManager>();
    auto material = std::make_shared<engine::Material>();
    material->name = "HitFlash";
    material->shader = engine::ShaderKind::Fresnel;
    material->SetColor("_FresnelColor", rim);
    material->SetFloat("_FresnelPower", 2.0f);
    material->SetFloat("_FresnelFill", 0.3f);
    flash->material = material;
    // The first renderer is the main one and the loop below starts at 1 to add the rest as extras,
    // so no part is listed twice. A rig without renderers leaves the main one unset and adds no
    // extras.
    if (!rig.renderers.empty()) flash->skinnedMeshRenderer = rig.renderers.front();
    for (size_t i = 1; i < rig.renderers.size(); ++i)
        flash->extraRenderers.emplace_back(rig.renderers[i]);
    flash->duration = 0.22f;
    // The steep start and flat end make the flash race through its early, bright part and linger
    // in the fade.
    flash->progressLerp = AnimationCurve({Keyframe(0, 0, 0, 4), Keyframe(1, 1, 0, 0)});
    // The tint goes from white to the rim colour by 40% of the progress and stays there. The
    // opacity drops from 0.95 to 0.7 by 30%, then to zero at the end, so no glow is left behind.
    flash->color =
        engine::Gradient({{Color(1, 1, 1), 0}, {rim, 0.4f}, {rim, 1}}, {{0.95f, 0}, {0.7f, 0.3f}, {0, 1}});
    return flash;
}

// `grounded` chooses between two bodies. The fighter gets a box and keeps the rigidbody's default
// gravity; enemies get a weightless ball. The object's origin is at the feet in both cases, hence
// the centres at half height.
engine::Rigidbody* AddBody(GameObject* go, Vector3 size, C constraints, bool grounded) {
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->mass = 70;
    body->constraints = constraints;
    if (grounded) {
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        // Half the height up, so the underside of the box lies at the feet.
        box->center = Vector3(0, size.y * 0.5f, 0);
        return body;
    }
    // Walkers that only ever move along their floor: no weight and held at their height, a round body
    // at waist height (cheap to keep apart in a queue) clear of the ground, and enough drag that a shove
    // settles at once.
    body->useGravity = false;
    body->drag = 12.0f;
    auto* ball = go->AddComponent<engine::SphereCollider>();
    // For a size 0.8 wide and 1.8 high, the ball has radius 0.4 around height 0.9, so its
    // underside is 0.5 above the floor.
    ball->radius = size.x * 0.5f;
    ball->center = Vector3(0, size.y * 0.5f, 0);
    return body;
}

// A trigger box reports overlaps without pushing anything. Its centre is fixed at height 1, so a
// box 2 high stands exactly on the floor, while a taller one reaches below it.
SimpleTrigger* AddVolume(Transform* parent, const char* name, Vector3 size) {
    auto* go = GameObject::Create(name, parent);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = Vector3(0, 1.0f, 0);
    return go->AddComponent<SimpleTrigger>();
}

// ---- Enemies -----------------------------------------------------------------------------------

} // namespace

// Builds one enemy from its data row; no two copies need to look alike, as the depth offset and
// then the stop distance are drawn from engine::Random. Adding or reordering draws therefore
// changes what a seeded run produces. Components are created before those that point to them: the
// animator and body first, then health, movement and attacker.
Enemy* BuildEnemyKind(const EnemyKindData& t) {
    UseFightLayers();
    auto* go = GameObject::Create(t.name.c_str());
    go->tag = "Enemy";
    go->layer = kEnemyLayer;
    HumanoidRig rig = BuildHumanoidRig(go->transform(), t.look);
    rig.root->SetLocalRotation(engine::Mathf::Euler(0, 180, 0)); // faces the camera until it sees the fighter
    // Each enemy stands a little nearer or farther from the camera than the play line, so a group that
    // reaches the fighter reads as a crowd instead of one figure.
    rig.root->SetLocalPosition(Vector3(0, 0, engine::Random::Range(-0.25f, 0.9f)));
    engine::Animator* anim = AddEnemyAnimator(*go, rig, t.animationSpeed);
    auto* enemy = go->AddComponent<Enemy>();
    // Leaves x as the only free axis, so an enemy can slide along its floor but not leave the play
    // line, rise or tip over.
    auto* body = AddBody(go, t.bodySize, C::FreezeRotation | C::FreezePositionZ | C::FreezePositionY, false);

    auto* flash = AddHitFlash(go, rig, t.flashColor);
    auto* health = go->AddComponent<EnemyHealth>();
    health->enemy = enemy;
    health->anim = anim;
    health->fresnelEffect = flash;
    health->baseHealth = t.baseHealth;

    auto* death = go->AddComponent<EnemyDeath>();
    death->enemy = enemy;
    death->body = body;
    death->deathDelay = t.deathDelay;
    death->deathExplosion = t.deathBurst;
    // Copies the list of effect pointers, so the effect templates themselves must outlive the
    // enemy.
    death->deathParticle.assign(t.deathEffects.begin(), t.deathEffects.end());
    auto* sparks = go->AddComponent<HitSparks>();
    sparks->enemy = enemy;
    sparks->spark = t.hitSpark;

    auto* movement = go->AddComponent<EnemyMovement>();
    movement->enemy = enemy;
    movement->anim = anim;
    movement->graphic = rig.root;
    movement->body = body;
    // The distance is only ever shortened, by up to 8%: with 1.5 in the data, enemies stop between
    // 1.38 and 1.5. None halts farther out than its data says, and a group does not line up on one
    // spot.
    movement->stopDistance = t.stopDistance * engine::Random::Range(0.92f, 1.0f);
    movement->accelerationSpeed = t.walkSpeed;
    // Has to match the radius AddBody derives from the same size; change both together.
    movement->bodyRadius = t.bodySize.x * 0.5f; // the round body's radius
    // A shove covers 92% of its distance in the first 55% of its time, then eases to a stop.
    movement->knockBackCurve =
        AnimationCurve({Keyframe(0, 0, 0, 3.2f), Keyframe(0.55f, 0.92f), Keyframe(1, 1, 0, 0)});

    auto* attacker = go->AddComponent<EnemyAttacker>();
    attacker->enemy = enemy;
    attacker->anim = anim;
    attacker->waitBeforeAttack = t.waitBeforeAttack;
    attacker->attackRate = t.attackRate;
    attacker->attackRange = t.attackRange;

    // The punch clip's impact reaches the attacker through the enemy's event dispatcher.
    auto* dispatcher = go->AddComponent<AAnimationEventTrigger>();
    auto impact = std::make_shared<AnimEvent>();
    impact->eventName = kPunchHitEvent;
    // The handler holds an engine::Ref and tests it before use, so an impact that arrives when the
    // attacker is gone does nothing.
    impact->events.Add([a = engine::Ref<EnemyAttacker>(attacker)] {
        if (a) a->DealDamage();
    });
    dispatcher->AddEvent(impact);
    // Called once the enemy, its attacker and its event dispatcher are on the object, so the
    // finishing for its kind can rely on them.
    FinishEnemy(t.Kind(), go, rig, enemy, t.look);

    auto* feedback = go->AddComponent<EnemyHitFeedback>();
    feedback->enemy = enemy;
    feedback->health = health;
    feedback->figure = rig.root;
    for (engine::MeshRenderer* r : rig.renderers)
        feedback->surfaces.emplace_back(r);
    feedback->hitNumber = &kHitNumber;
    // Follows the figure's scale with a fixed gap above the head: 2.15 at scale 1 and 3.05 at
    // scale 1.5.
    feedback->headHeight = 1.8f * t.look.scale + 0.35f;
    feedback->moveFigure = t.Kind() != EnemyKind::Gunner; // its shots leave from the gun in its hand
    return enemy;
}

namespace {

// ---- Elevator ----------------------------------------------------------------------------------

const Prefab<Elevator> kElevator("Elevator", [] { return BuildElevator(nullptr); });

// The move assets name their templates; make them findable as soon as the program starts, so the
// data loads whichever start-up path runs first.
[[maybe_unused]] const bool kMovesRegistered = (RegisterMoveTemplates(), true);

// The tuning is looked up when a fighter is built, not when this constant is set up at program
// start. Without the asset the fighter still gets one move, the punch, so its list of moves is not
// empty.
const Prefab<Player> kFighter("Fighter", [] {
    FighterSetup setup;
    if (const FighterTuning* tuning = RequiredAsset<FighterTuning>("FighterTuning"))
        setup.startingMoves.assign(tuning->startingMoves.begin(), tuning->startingMoves.end());
    else
        setup.startingMoves = {&kPunch};
    return BuildFighter(setup);
});

} // namespace

// kMovesRegistered calls this during static initialisation, so the move and effect templates
// listed here must be defined above that constant; one defined below it would be registered before
// its construction. The registry keeps plain pointers, which stay valid because the templates are
// file-level constants. The const_cast is there because the registry takes mutable pointers.
void RegisterMoveTemplates() {
    for (const Prefab<Attack>* move : {&kPunch, &kKnee, &kKick, &kEnemyPunch})
        engine::NamedRegistry<Prefab<Attack>>::Register(move->name(), const_cast<Prefab<Attack>*>(move));
    // The effects the enemy kinds name for their hits and deaths.
    for (const Prefab<ParticlePool>* effect : {&kDeathBurst, &kHitSpark, &kDeathDust, &kDeathStars})
        engine::NamedRegistry<Prefab<ParticlePool>>::Register(effect->name(),
                                                              const_cast<Prefab<ParticlePool>*>(effect));
}

// This and the similar accessors below return the template itself, not a copy, so its address can
// be kept and compared.
const Prefab<Attack>& PunchPrefab() {
    return kPunch;
}
const Prefab<Attack>& KneeStrikePrefab() {
    return kKnee;
}
const Prefab<Attack>& FlyingKickPrefab() {
    return kKick;
}
const Prefab<Attack>& EnemyPunchPrefab() {
    return kEnemyPunch;
}
const Prefab<WorldTextToast>& DamageNumberPrefab() {
    return kDamageNumber;
}
const Prefab<ParticlePool>& DeathBurstPrefab() {
    return kDeathBurst;
}
const Prefab<ParticlePool>& DeathDustPrefab() {
    return kDeathDust;
}
const Prefab<ParticlePool>& DeathStarsPrefab() {
    return kDeathStars;
}
const Prefab<ParticlePool>& HitSparkPrefab() {
    return kHitSpark;
}
// The enemy kinds have no constant here: they are found by name, so the string must match the name
// of a registered kind.
const Prefab<Enemy>& LightBrawlerPrefab() {
    return EnemyKindTemplate("LightBrawler");
}
const Prefab<Enemy>& HeavyBruiserPrefab() {
    return EnemyKindTemplate("HeavyBruiser");
}
const Prefab<Enemy>& GunnerPrefab() {
    return EnemyKindTemplate("Gunner");
}
const Prefab<Player>& FighterPrefab() {
    return kFighter;
}
const Prefab<Elevator>& ElevatorPrefab() {
    return kElevator;
}

// Builds the fighter with its gun, movement, health and moves. One stats object, the caller's if
// given and the shared asset otherwise, goes to the health and the melee moves alike, so both read
// the same numbers.
Player* BuildFighter(const FighterSetup& setup) {
    PlayerStats* stats = setup.stats ? setup.stats : RequiredAsset<PlayerStats>("PlayerStats");
    const FighterTuning* found = RequiredAsset<FighterTuning>("FighterTuning");
    // Stands in when the tuning asset is not found. It lives only until this function returns, so
    // components must copy values out of `tuning` and never keep a reference to it.
    const FighterTuning defaults;
    const FighterTuning& tuning = found ? *found : defaults;
    UseFightLayers();
    auto* go = GameObject::Create("Fighter");
    go->tag = "Player";
    go->layer = kPlayerLayer;
    HumanoidRig rig = BuildHumanoidRig(go->transform(), FighterLook());
    rig.root->SetLocalRotation(engine::Mathf::Euler(0, 180, 0)); // faces the camera
    engine::Animator* anim = AddFighterAnimator(*go, rig);
    auto* player = go->AddComponent<Player>();
    go->AddComponent<AAnimationEventTrigger>(); // the clips' impacts arrive here
    go->AddComponent<AnimatorAudioPlayer>();    // and their footsteps and swings
    // Physics may move the fighter only up and down: gravity holds it to the floor, while a crowd
    // pressing against it cannot shove it along x or z.
    auto* body =
        AddBody(go, tuning.bodySize, C::FreezePositionX | C::FreezePositionZ | C::FreezeRotation, true);

    Transform* lookPoint = GameObject::Create("LookPoint", go->transform())->transform();
    Transform* toastPoint = GameObject::Create("ToastSpawnPoint", go->transform())->transform();
    toastPoint->SetLocalPosition(Vector3(0.25f, 2.2f, -0.3f));

    // The hand gun and its muzzle flash, hidden until a gun move draws them.
    auto* gun = GameObject::Create("Gun", rig.handR);
    gun->transform()->SetLocalPosition(Vector3(0, -0.1f, 0.12f));
    AddBox(gun->transform(), "Barrel", Vector3(0, 0, 0.1f), Vector3(0.07f, 0.09f, 0.3f),
           Color(0.16f, 0.17f, 0.2f));
    AddBox(gun->transform(), "Grip", Vector3(0, -0.08f, 0), Vector3(0.06f, 0.14f, 0.08f),
           Color(0.3f, 0.2f, 0.12f));
    auto* muzzle = GameObject::Create("MuzzleFlash", gun->transform());
    // The barrel is 0.3 long around z 0.1 and so ends at 0.25; the flash sits 0.03 in front of it.
    muzzle->transform()->SetLocalPosition(Vector3(0, 0, 0.28f));
    auto* flashFx = muzzle->AddComponent<engine::ParticleSystem>();
    flashFx->loop = false;
    // Otherwise the flash would fire whenever the gun is shown, rather than when a shot is played.
    flashFx->playOnAwake = false;
    flashFx->rateOverTime = 0;
    flashFx->duration = 0.1f;
    flashFx->bursts = {{0, 8}};
    flashFx->startLifetime = {0.05f, 0.1f};
    flashFx->startSpeed = {2, 4};
    flashFx->startSize = {0.15f, 0.3f};
    flashFx->shapeAngle = 15;
    flashFx->startColor = Color(1, 0.9f, 0.5f);
    flashFx->additive = true;
    // Hides the barrel, the grip and the flash together, since they are all children of the gun.
    gun->SetActive(false);

    player->playerPelvis = rig.hips;
    player->playerHip = rig.hips;
    player->gun = gun;
    player->nuzzleFlash = flashFx;

    auto* movement = go->AddComponent<PlayerAutoMovement>();
    movement->player = player;
    movement->anim = anim;
    movement->body = body;
    movement->graphics = rig.root;
    movement->lookPoint = lookPoint;
    movement->stopDistance = tuning.stopDistance;
    movement->moveSpeed = tuning.moveSpeed;
    movement->turnSpeed = tuning.turnSpeed;
    movement->lookPointSpeed = tuning.lookPointSpeed;
    movement->lookPointDistance = tuning.lookPointDistance;
    // The fighter's knock-back starts fast and eases out in one sweep, reaching the full distance
    // at the end.
    movement->knockBackCurve = AnimationCurve({Keyframe(0, 0, 0, 3), Keyframe(1, 1, 0, 0)});

    auto* flash = AddHitFlash(go, rig, Color(1.0f, 0.25f, 0.2f));
    auto* health = go->AddComponent<PlayerHealth>();
    health->playerStats = stats;
    health->toastSpawnPoint = toastPoint;
    health->anim = anim;
    health->player = player;
    health->toastPrefab = &kDamageNumber;
    health->fresnelEffectManager = flash;

    auto* attacker = go->AddComponent<PlayerAttacker>();
    attacker->anim = anim;
    // Two separate volumes let the attacker tell enemies within reach of a blow from those within
    // shooting range; their sizes come from the tuning.
    attacker->meleeTrigger = AddVolume(go->transform(), "MeleeVolume", tuning.meleeVolume);
    attacker->rangeTrigger = AddVolume(go->transform(), "RangeVolume", tuning.rangeVolume);
    Transform* moves = GameObject::Create("Attacks", go->transform())->transform();
    attacker->attackParent = moves;
    // Moves are added in the order of the setup list. A null entry or a template that builds
    // nothing is skipped, so the attacker's list holds no null moves.
    for (const Prefab<Attack>* move : setup.startingMoves) {
        if (!move) continue;
        Attack* built = move->Build();
        if (!built) continue;
        // Replaces the stats asset that MakeMove put in, so a caller's own stats reach the moves
        // too. Moves that are not a PlayerMeleeMove keep what their template gave them.
        if (auto* melee = dynamic_cast<PlayerMeleeMove*>(built)) melee->playerStats = stats;
        // False keeps the move's local placement, so it ends up relative to the fighter instead of
        // holding its place in the world.
        built->transform()->SetParent(moves, false);
        attacker->attacks.emplace_back(built);
    }
    return player;
}

// The origin is on the floor in the middle of the doorway's width, with the cabin extending
// towards positive z. `parent` may be null, as it is when the elevator template builds a
// free-standing copy.
Elevator* BuildElevator(Transform* parent) {
    auto* go = GameObject::Create("Elevator", parent);
    auto* elevator = go->AddComponent<Elevator>();
    Transform* t = go->transform();
    const Color frame(0.78f, 0.8f, 0.86f), cabin(0.36f, 0.4f, 0.5f), door(0.62f, 0.66f, 0.74f);
    AddBox(t, "Back", Vector3(0, 1.25f, 1.65f), Vector3(1.6f, 2.5f, 0.1f), cabin);
    AddBox(t, "FrameL", Vector3(-0.85f, 1.3f, 1.1f), Vector3(0.14f, 2.6f, 0.2f), frame);
    AddBox(t, "FrameR", Vector3(0.85f, 1.3f, 1.1f), Vector3(0.14f, 2.6f, 0.2f), frame);
    AddBox(t, "FrameTop", Vector3(0, 2.65f, 1.1f), Vector3(1.84f, 0.16f, 0.2f), frame);
    auto* lamp =
        AddBox(t, "Lamp", Vector3(0, 2.9f, 1.05f), Vector3(0.36f, 0.14f, 0.06f), Color(1, 0.85f, 0.4f));
    // Gives the lamp a glow of its own, so it stays bright whatever light falls on it.
    lamp->material()->emission = Color(1, 0.7f, 0.25f, 1);
    // The doors slide between x ±0.25 (closed) and ±0.72 (open); see the door clips.
    AddBox(t, "DoorL", Vector3(-0.25f, 1.25f, 1.05f), Vector3(0.5f, 2.5f, 0.06f), door);
    // Each door is 0.5 wide, so closed doors meet exactly at x 0. Opened, their inner edges are at
    // ±0.47, which leaves a gap of 0.94 to walk through.
    AddBox(t, "DoorR", Vector3(0.25f, 1.25f, 1.05f), Vector3(0.5f, 2.5f, 0.06f), door);
    Transform* stand = GameObject::Create("StandPoint", t)->transform();
    // Midway between the doors at z 1.05 and the back wall at 1.65, so whoever stands here is
    // inside the cabin.
    stand->SetLocalPosition(Vector3(0, 0, 1.35f));
    elevator->standPoint = stand;
    // Added after the door boxes exist, and on the elevator's root, which is their parent.
    elevator->anim = AddElevatorDoorAnimation(*go);
    return elevator;
}

} // namespace content
