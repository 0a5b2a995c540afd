#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"

#include <vector>

class Enemy;

/// A free-running spawner for scenes without floors: after a delay it keeps sending small groups of
/// one to three enemies, each group from one random spawn point, every enemy growing in from nothing.
/// Its enemies keep their templates' health and deal no damage.
class EnemySpawner : public engine::Behaviour {
public:
    /// Kinds of enemy to spawn.
    std::vector<const engine::Prefab<Enemy>*> enemies;
    /// One is chosen per group.
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    /// Seconds before the first group.
    float startDelay = 0;
    /// Seconds between the starts of two groups.
    float spawnRate = 1;

    /// Seconds a new enemy takes to grow to its full size.
    static constexpr float kGrowTime = 0.15f;
    /// Seconds between two enemies of one group.
    static constexpr float kGroupInterval = 0.1f;

    void Start() override;

private:
    engine::Routine GroupLoop();
    engine::Routine SpawnGroup(int count);
    engine::Routine Grow(engine::Ref<engine::Transform> target);
};
