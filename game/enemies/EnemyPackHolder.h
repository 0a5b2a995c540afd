#pragma once

#include "engine/core/Component.h"

#include <vector>

class Enemy;
class EnemyMovement;

/// Keeps enemies placed in a scene dormant from its first frame until Activate is called.
class EnemyPackHolder : public engine::Component {
public:
    /// The enemies' hubs.
    std::vector<engine::Ref<Enemy>> enemies;
    /// The enemies' movements.
    std::vector<engine::Ref<EnemyMovement>> enemyMovements;

    /// Wakes the enemies: enables every listed hub and movement.
    void Activate();

    void Start() override;

private:
    void SetEnemiesEnabled(bool enabled);
};
