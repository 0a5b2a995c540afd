#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Types.h"
#include "game/player/IDamageable.h"

#include <vector>

class BuildingFloor;
class CurrentChapterData;
class Enemy;
class Player;

/// Spawns a floor's enemies once the floor is activated, one after another at the spawn point farthest
/// from the fighter, with the chapter's health and damage raised by 10 % per earlier win, and tells the
/// floor it is complete when every enemy it created has died.
class FloorEnemySpawner : public engine::Behaviour {
public:
    /// The chapter being played.
    CurrentChapterData* currentChapterData = nullptr;
    /// The floor whose activation starts the spawning and which is told of completion.
    engine::Ref<BuildingFloor> buildingFloor;
    /// The kinds of enemy this floor spawns.
    std::vector<const engine::Prefab<Enemy>*> enemiesPrefabs;
    /// Where enemies may appear.
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    /// Number of enemies spawned on this floor.
    int spawnCount = 1;
    /// Seconds of pause after each spawned enemy.
    float spawnRate = 1;

    /// The strength factor of a chapter won `winCount` times: 1 + 0.1 per win.
    static float Progress(int winCount);
    /// The spawn point farthest from a position (the earlier one on equal distances); null when none.
    static engine::Transform* FarthestPoint(const std::vector<engine::Ref<engine::Transform>>& points,
                                            engine::Vector3 from);

    /// Enemies created by the current activation.
    int SpawnedCount() const { return _spawnedCount; }
    /// Enemies created by the current activation that are still alive.
    int AliveCount() const { return static_cast<int>(_aliveEnemies.size()); }
    /// Whether the current activation is still creating enemies.
    bool IsSpawning() const { return _spawnCoroutine.IsRunning(); }

    void Start() override;
    void OnDestroy() override;

private:
    void OnFloorActivated();
    void OnPlayerDestroyed(IDamageable* damageable, IDamageable* killer);
    void OnEnemyDestroyed(IDamageable* damageable, IDamageable* killer);
    engine::Vector3 SpawnPosition() const;
    engine::Routine SpawnEnemies();

    engine::Ref<Player> _player;
    engine::Coroutine _spawnCoroutine;
    float _baseHealth = 0;
    float _baseDamage = 0;

    std::vector<engine::Ref<IDamageable>> _aliveEnemies;
    int _spawnedCount = 0;
    int _targetCount = 0;
    engine::Ref<BuildingFloor> subscribedFloor_;
    engine::Ref<Player> subscribedPlayer_;
};
