#pragma once

// The power weapons' content: the weapon, rocket and pickup templates, the skill-move
// templates the move assets name, and the pieces a level adds (the tagged managers, the guns on the
// fighter and the pickup spawners on the game screen).

#include "engine/core/Prefab.h"

namespace engine {
class Transform;
}
class Attack;
class Blade;
class BoxGloves;
class CollectAndActivateItem;
class Player;
class Rocket;
class RocketLauncherShooter;

namespace content {

/// A spinning blade.
const engine::Prefab<Blade>& BladePrefab();
/// A pair of boxing gloves.
const engine::Prefab<BoxGloves>& BoxGlovesPrefab();
/// The hovering rocket launcher.
const engine::Prefab<RocketLauncherShooter>& RocketLauncherPrefab();
/// A rocket.
const engine::Prefab<Rocket>& RocketPrefab();
/// The pickups: blades, gloves, rockets, head gun.
const engine::Prefab<CollectAndActivateItem>& BladePickupPrefab();
const engine::Prefab<CollectAndActivateItem>& GlovesPickupPrefab();
const engine::Prefab<CollectAndActivateItem>& RocketPickupPrefab();
const engine::Prefab<CollectAndActivateItem>& PistolPickupPrefab();

/// Makes the skill moves findable by the names their assets use ("BladeAttack", "GlovesAttack",
/// "RocketLauncherAttack"); done at start-up, safe to repeat.
void RegisterPowerMoveTemplates();

/// Adds a level's power weapons: the tally of uses, the four managers under their tags
/// ("BladeManager", "BoxGloveManager", "RocketManager", "PistolManager", auto-start off), the head gun
/// on the fighter's head and the body gun on its hip, switched on and off by its gun clips.
void BuildPowerWeapons(Player* fighter);

/// Adds one pickup spawner per kind to the game screen: a column of round progress bars on the left,
/// each with its own interval.
void BuildPickupSpawners(engine::Transform* gameScreen);

} // namespace content
