#pragma once

// The fight's ranged side: bullets, grenades and their blast, the fighter's gun, shotgun, grenade
// and harpoon moves, the enemy gunner, the death effects of every enemy kind and the camera shake.

#include "engine/core/Prefab.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
} // namespace engine
class Attack;
class Enemy;
class Grenade;
class ParticlePool;
class PlayerProjectile;
class ScreenShacker;

namespace content {

struct HumanoidRig;
struct HumanoidLook;

/// The enemy kinds, for the parts of their build that differ.
enum class EnemyKind { LightBrawler, HeavyBruiser, Gunner };

/// The fighter's bullet (hits "Enemy").
const engine::Prefab<PlayerProjectile>& PlayerBulletPrefab();
/// The gunners' bullet (hits "Player").
const engine::Prefab<PlayerProjectile>& EnemyBulletPrefab();
/// The fighter's grenade.
const engine::Prefab<Grenade>& GrenadePrefab();
/// The fireball and smoke of a grenade.
const engine::Prefab<ParticlePool>& ExplosionPrefab();

/// The fighter's hand gun ("GunShootAttack").
const engine::Prefab<Attack>& GunMovePrefab();
/// The fighter's two shotguns ("ShutGunAttack").
const engine::Prefab<Attack>& ShotgunMovePrefab();
/// The fighter's grenades ("GrenadeAttack").
const engine::Prefab<Attack>& GrenadeMovePrefab();
/// The fighter's harpoon ("HarponAttack").
const engine::Prefab<Attack>& HarpoonMovePrefab();
/// The gun of enemies that fight with moves ("EShootingAttack").
const engine::Prefab<Attack>& EnemyGunMovePrefab();

/// Makes the ranged move templates findable by name (done at start-up; safe to repeat).
void RegisterRangedTemplates();
/// Makes the enemy templates findable by name, for the chapters' enemy lists (safe to repeat).
void RegisterEnemyTemplates();

/// The look of a gunner: dark suit, shades.
HumanoidLook GunnerLook();
/// Adds an enemy kind's own parts once its common build is done: its death effects (and, for the
/// gunner, its gun and the attacker that fires it).
void FinishEnemy(EnemyKind kind, engine::GameObject* go, const HumanoidRig& rig, Enemy* enemy,
                 const HumanoidLook& look);

/// Adds the scene's camera shake, driving the camera's noise.
ScreenShacker* AddScreenShake(engine::Camera* camera);

} // namespace content
