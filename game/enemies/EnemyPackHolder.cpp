/*
 * Switches the listed hubs and movements off in Start and on again in Activate, both through one
 * helper that skips references that no longer resolve.
 */
#include "game/enemies/EnemyPackHolder.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMovement.h"

void EnemyPackHolder::Start() {
    SetEnemiesEnabled(false);
}

void EnemyPackHolder::Activate() {
    SetEnemiesEnabled(true);
}

void EnemyPackHolder::SetEnemiesEnabled(bool enabled) {
    for (const auto& enemy : enemies)
        if (Enemy* e = enemy.get()) e->SetEnabled(enabled);
    for (const auto& movement : enemyMovements)
        if (EnemyMovement* m = movement.get()) m->SetEnabled(enabled);
}
