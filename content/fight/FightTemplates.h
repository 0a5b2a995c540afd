#pragma once

// The fight's object templates: the fighter, the two enemy kinds, the moves, the damage number, the
// hit and death effects and the elevator.

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/core/Prefab.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine
class Attack;
class Elevator;
class Enemy;
class Player;
class PlayerStats;
class WorldTextToast;
class ParticlePool;

namespace content {

/// Physics layer of the fighter's body.
inline constexpr int kPlayerLayer = 8;
/// Physics layer of the enemies' bodies (they pass through one another).
inline constexpr int kEnemyLayer = 9;

/// The fighter's punch (the "Punch" move asset refers to it as "SimplePunch").
const engine::Prefab<Attack>& PunchPrefab();
/// The fighter's knee strike ("KneeAttack").
const engine::Prefab<Attack>& KneeStrikePrefab();
/// The fighter's flying kick ("FlyAttack").
const engine::Prefab<Attack>& FlyingKickPrefab();
/// The punch of enemies that fight with moves ("EPonchAttack").
const engine::Prefab<Attack>& EnemyPunchPrefab();
/// Makes the move templates findable by the names above (done at start-up; safe to repeat).
void RegisterMoveTemplates();

/// A particle system that plays once when it wakes (no steady rate; colour and size change over each
/// particle's life), under parent.
engine::ParticleSystem* OneShotParticles(const char* name, engine::Transform* parent = nullptr);
/// A colour change from `from` to `to` over a particle's life, opaque until `opaqueUntil` (0..1) of
/// it, then fading out.
engine::Gradient FadeOverLife(engine::Color from, engine::Color to, float opaqueUntil);

/// The damage number that floats over the fighter.
const engine::Prefab<WorldTextToast>& DamageNumberPrefab();
/// The burst where an enemy dies.
const engine::Prefab<ParticlePool>& DeathBurstPrefab();
/// The puff of dust thrown away from the killer.
const engine::Prefab<ParticlePool>& DeathDustPrefab();
/// A shower of little stars thrown away from the killer.
const engine::Prefab<ParticlePool>& DeathStarsPrefab();

/// The sparks where a hit lands on an enemy.
const engine::Prefab<ParticlePool>& HitSparkPrefab();
/// Tuning of a fighter build.
struct FighterSetup {
    /// The moves the fighter has from the start, in rotation order.
    std::vector<const engine::Prefab<Attack>*> startingMoves;
    /// Stats asset (the database's "PlayerStats" when null).
    PlayerStats* stats = nullptr;
};
/// Builds the fighter (inside the caller's build scope) and returns its hub.
Player* BuildFighter(const FighterSetup& setup);
/// The fighter with the punch as its only starting move.
const engine::Prefab<Player>& FighterPrefab();

/// A quick light brawler: lean, fast on its feet, punches often and lightly.
const engine::Prefab<Enemy>& LightBrawlerPrefab();
/// A slow heavy bruiser: big, slow, long reach, heavy punches.
const engine::Prefab<Enemy>& HeavyBruiserPrefab();
/// A gunner: stands off and shoots the fighter, punches when it gets close.
const engine::Prefab<Enemy>& GunnerPrefab();

/// Builds an elevator with its frame, sliding doors ("OpenDoor" / "CloseDoor") and stand point
/// under parent (its own position is the exit point in front of it).
Elevator* BuildElevator(engine::Transform* parent = nullptr);
/// The elevator as a template.
const engine::Prefab<Elevator>& ElevatorPrefab();

} // namespace content
