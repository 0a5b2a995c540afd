/*
 * Activating the floor starts SpawnEnemies, which builds one enemy per spawnRate seconds up to
 * spawnCount, scales its health and damage by the chapter's wins and lists it in _aliveEnemies.
 * OnEnemyDestroyed takes enemies off that list and reports the floor complete once the whole wave
 * has come and the list is empty. The fighter's death stops the spawning. Subscriptions are undone
 * in their own handlers or in OnDestroy, since the floor, the fighter and the enemies can outlive
 * this component.
 */
#include "game/enemies/FloorEnemySpawner.h"

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/economy/ADataCollector.h"
#include "game/economy/ADataManager.h"
#include "game/enemies/Enemy.h"
#include "game/level/BuildingFloor.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/player/Player.h"

#include <algorithm>

using engine::Vector3;

// Each win adds a tenth: 0 wins give 1.0, 3 wins give 1.3.
float FloorEnemySpawner::Progress(int winCount) {
    return static_cast<float>(winCount) * 0.1f + 1.0f;
}

engine::Transform* FloorEnemySpawner::FarthestPoint(const std::vector<engine::Ref<engine::Transform>>& points,
                                                    Vector3 from) {
    engine::Transform* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : points) {
        engine::Transform* point = ref.get();
        if (!point) continue;
        const float distance = engine::Mathf::Distance(point->position(), from);
        // Testing best first lets a point at distance 0 count, so null is returned only when no
        // point is left; on a tie the earlier one stays.
        if (!best || distance > bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

void FloorEnemySpawner::Start() {
    _player = Player::Instance();
    if (BuildingFloor* floor = buildingFloor.get()) {
        floor->BuildingActivateEvent.Add(this, &FloorEnemySpawner::OnFloorActivated);
        subscribedFloor_ = floor;
    }
    if (const ChapterData* chapter = currentChapterData ? currentChapterData->chapterData : nullptr) {
        _baseHealth = chapter->enemyHealth;
        _baseDamage = chapter->enemyDamage;
    }
}

void FloorEnemySpawner::OnDestroy() {
    if (BuildingFloor* floor = subscribedFloor_.get())
        floor->BuildingActivateEvent.Remove(this, &FloorEnemySpawner::OnFloorActivated);
    if (Player* hub = subscribedPlayer_.get())
        hub->DamageableDestroyEvent().Remove(this, &FloorEnemySpawner::OnPlayerDestroyed);
    for (const auto& enemy : _aliveEnemies)
        if (IDamageable* e = enemy.get())
            e->DamageableDestroyEvent().Remove(this, &FloorEnemySpawner::OnEnemyDestroyed);
    _aliveEnemies.clear();
}

void FloorEnemySpawner::OnFloorActivated() {
    // A second activation restarts the wave instead of running two at once.
    StopCoroutine(_spawnCoroutine);
    _spawnCoroutine = StartCoroutine(SpawnEnemies());
    // The subscribedPlayer_ test keeps repeated activations from adding the handler twice.
    if (Player* hub = _player.get(); hub && !subscribedPlayer_) {
        hub->DamageableDestroyEvent().Add(this, &FloorEnemySpawner::OnPlayerDestroyed);
        subscribedPlayer_ = hub;
    }
}

void FloorEnemySpawner::OnPlayerDestroyed(IDamageable* damageable, IDamageable*) {
    // The fighter is down: no more enemies come; the ones already here stay.
    damageable->DamageableDestroyEvent().Remove(this, &FloorEnemySpawner::OnPlayerDestroyed);
    subscribedPlayer_.Reset();
    // A wave cut short leaves _spawnedCount below _targetCount, so defeating the enemies still
    // here does not complete the floor.
    StopCoroutine(_spawnCoroutine);
}

Vector3 FloorEnemySpawner::SpawnPosition() const {
    const Player* hub = _player.get();
    if (!hub) {
        for (const auto& point : spawnPoints)
            if (point) return point->position();
        return transform()->position();
    }
    // Measured afresh for each enemy, so the chosen point can change as the fighter moves.
    engine::Transform* farthest = FarthestPoint(spawnPoints, hub->transform()->position());
    return farthest ? farthest->position() : transform()->position();
}

engine::Routine FloorEnemySpawner::SpawnEnemies() {
    const ChapterData* chapter = currentChapterData ? currentChapterData->chapterData : nullptr;
    const float progress = Progress(chapter ? chapter->WinCount() : 0);
    _aliveEnemies.clear();
    _spawnedCount = 0;
    _targetCount = spawnCount;

    std::vector<const engine::Prefab<Enemy>*> kinds;
    for (const auto* prefab : enemiesPrefabs)
        if (prefab) kinds.push_back(prefab);
    if (chapter && !chapter->enemyKinds.empty()) { // the chapter decides who comes
        // A chapter list holding only nulls leaves kinds empty, which ends in the set-up error
        // below.
        kinds.clear();
        for (const auto* prefab : chapter->enemyKinds)
            if (prefab) kinds.push_back(prefab);
    }
    if (_targetCount <= 0 || kinds.empty()) {
        // A floor without enemies could never be cleared: report the set-up fault and let the level go on.
        engine::Debug::LogError(std::string("FloorEnemySpawner on \"") + gameObject()->name + "\" has " +
                                (kinds.empty() ? "no enemy templates" : "a spawn count below 1") +
                                "; the floor counts as cleared");
        _targetCount = 0;
        if (BuildingFloor* floor = buildingFloor.get()) floor->FloorComplete();
        co_return;
    }

    while (_spawnedCount < _targetCount) {
        const auto* prefab =
            kinds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kinds.size()) - 1))];
        Enemy* enemy = engine::Instantiate(*prefab, SpawnPosition(), engine::Quaternion(1, 0, 0, 0));
        if (enemy) {
            _aliveEnemies.emplace_back(enemy);
            enemy->DamageableDestroyEvent().Add(this, &FloorEnemySpawner::OnEnemyDestroyed);
            // With a base health of 100 and 3 wins the enemy gets 130.
            enemy->LoadData(_baseHealth * progress, _baseDamage * progress);
        } else {
            engine::Debug::LogError("FloorEnemySpawner: the enemy template \"" + prefab->name() +
                                    "\" built nothing");
        }
        // A template that built nothing counts too, so the loop still ends.
        ++_spawnedCount;
        co_await engine::WaitForSeconds(spawnRate);
    }
}

void FloorEnemySpawner::OnEnemyDestroyed(IDamageable* damageable, IDamageable*) {
    damageable->DamageableDestroyEvent().Remove(this, &FloorEnemySpawner::OnEnemyDestroyed);
    auto it = std::find_if(_aliveEnemies.begin(), _aliveEnemies.end(),
                           [damageable](const engine::Ref<IDamageable>& e) { return e.get() == damageable; });
    if (it != _aliveEnemies.end()) _aliveEnemies.erase(it);
    // The killer is not looked at, so each listed enemy's death counts as a kill.
    if (ADataManager* data = ADataManager::Instance(); data && data->killCounter)
        data->killCounter->AddValue(1);
    // Both tests are needed: with spawnCount 3, killing the first two before the third appears
    // empties the list while _spawnedCount is still 2.
    if (_spawnedCount == _targetCount && _aliveEnemies.empty()) {
        if (BuildingFloor* floor = buildingFloor.get()) floor->FloorComplete();
    }
}
