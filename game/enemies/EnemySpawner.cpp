/*
 * GroupLoop starts a SpawnGroup coroutine every spawnRate seconds, without end, and each new enemy
 * gets its own Grow coroutine. Start launches none of this when either list is empty, because the
 * random picks index into both.
 */
#include "game/enemies/EnemySpawner.h"

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/Enemy.h"

using engine::Vector3;

void EnemySpawner::Start() {
    if (enemies.empty() || spawnPoints.empty()) {
        engine::Debug::LogError("EnemySpawner on \"" + gameObject()->name +
                                "\" needs enemy templates and spawn points; it spawns nothing");
        return;
    }
    StartCoroutine(GroupLoop());
}

engine::Routine EnemySpawner::GroupLoop() {
    co_await engine::WaitForSeconds(startDelay);
    while (true) {
        StartCoroutine(SpawnGroup(engine::Random::Range(1, 3)));
        co_await engine::WaitForSeconds(spawnRate);
    }
}

engine::Routine EnemySpawner::SpawnGroup(int count) {
    // Range includes both ends, hence size - 1; the point is drawn once, so the whole group shares
    // it.
    engine::Ref<engine::Transform> point =
        spawnPoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(spawnPoints.size()) - 1))];
    for (int i = 0; i < count; ++i) {
        const auto* prefab =
            enemies[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(enemies.size()) - 1))];
        // A null template or a vanished point skips the enemy but still uses up its turn and its
        // wait.
        if (prefab && point) {
            if (Enemy* enemy =
                    engine::Instantiate(*prefab, point->position(), engine::Quaternion(1, 0, 0, 0)))
                StartCoroutine(Grow(enemy->transform()));
        }
        co_await engine::WaitForSeconds(kGroupInterval);
    }
}

engine::Routine EnemySpawner::Grow(engine::Ref<engine::Transform> target) {
    float timer = 0;
    while (timer < kGrowTime) {
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, kGrowTime);
        const float t = engine::Mathf::Clamp01(timer / kGrowTime);
        // The enemy can be gone before it is full-sized, so the reference is tested on each pass.
        if (!target) co_return;
        target->SetLocalScale(Vector3(t, t, t));
        co_await engine::WaitForEndOfFrame();
    }
}
