/*
 * Connects templates to their pools: Take gets or creates the pool, pulls a copy and activates it
 * on request, giving null when no copy can be made.
 */
#include "game/framework/PooledMonobehaviour.h"

#include "engine/core/GameObject.h"
#include "game/framework/Pool.h"

PooledMonobehaviour* PooledMonobehaviour::Take(const engine::PrefabBase& prefab, bool enable) {
    Pool* pool = Pool::GetPool(prefab);
    PooledMonobehaviour* copy = pool ? pool->Get<PooledMonobehaviour>() : nullptr;
    if (copy && enable) copy->gameObject()->SetActive(true);
    return copy;
}

void PooledMonobehaviour::PreLoad(const engine::PrefabBase& prefab) {
    Pool::GetPool(prefab);
}

void PooledMonobehaviour::PreLoad(const engine::PrefabBase& prefab, int Count) {
    Pool::GetPool(prefab, Count);
}

void PooledMonobehaviour::OnDisable() {
    // Deactivates first, so Pool::Update finds the object inactive and parks it even when only the
    // component was disabled.
    gameObject()->SetActive(false);
    if (OnDestroyEvent) OnDestroyEvent();
}
