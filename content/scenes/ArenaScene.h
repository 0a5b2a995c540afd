#pragma once

// A practice arena: one floor, the fighter at one end, a group of enemies at the other and the
// camera. Used by the fight's tests and by `--arena` on the command line.

#include "engine/core/Prefab.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class Attack;
class GameFinishedPanel;

namespace content {

/// How the next arena is set up.
struct ArenaOptions {
    /// Number of enemies, placed one behind the other from the far end on.
    int enemies = 5;
    /// Every n-th enemy is a heavy bruiser (0: light brawlers only).
    int heavyEvery = 0;
    /// The fighter's moves, in rotation order (empty: punch, knee strike and flying kick).
    std::vector<const engine::Prefab<Attack>*> fighterMoves;
    /// Factor on the enemies' damage.
    float damageScale = 1.0f;
    /// Factor on the enemies' health.
    float healthScale = 1.0f;
    /// Health and damage of a light brawler.
    float lightHealth = 30, lightDamage = 4;
    /// Health and damage of a heavy bruiser.
    float heavyHealth = 70, heavyDamage = 9;
    /// Quit the game this many seconds after the result (negative: keep playing).
    float quitAfterResult = -1;
    /// Where the referee's lines go (standard output when empty).
    std::function<void(const std::string&)> report;
    /// Adds the end-of-level panel to its object (a plain GameFinishedPanel when empty).
    std::function<GameFinishedPanel*(engine::GameObject&)> addResultPanel;
};

/// The options the next load of the arena uses.
ArenaOptions& NextArena();
/// Builds the arena (the scene builder registered as "Arena").
void BuildArenaScene();
/// Registers the arena scene with the running engine (once) and returns its build index.
int RegisterArenaScene();

} // namespace content
