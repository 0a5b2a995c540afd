#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Types.h"

#include <string>

namespace engine {
class Camera;
class Image;
} // namespace engine
class CollectAndActivateItem;

/// A progress bar on the game screen that fills over spawnInterval; each time it is full a pickup is
/// created in the world where the bar is seen and dropped onto the fighter. The first pickup comes
/// 1.25 s after the spawner's first frame.
class CollectAndActivateSpawner : public engine::Behaviour {
public:
    /// Delay before the first pickup, seconds.
    static constexpr float kFirstSpawnDelay = 1.25f;
    /// The pickup created.
    const engine::Prefab<CollectAndActivateItem>* targetItem = nullptr;
    /// Seconds between pickups; must be above 0.
    float spawnInterval = 10;
    /// Shows the progress towards the next pickup (fill amount).
    engine::Ref<engine::Image> progressBar;
    /// x and y are added to the world spawn point.
    engine::Vector3 spawnOffset{0, 0, 0};

    /// Creates one pickup where the spawner is seen and drops it (the name covers every pickup kind).
    void SpawnBlade();

    void Start() override;

private:
    engine::Routine Spawning();
    engine::Vector3 SpawnPoint(float fighterZ) const;

    engine::Ref<engine::Camera> _uiCamera;
};
