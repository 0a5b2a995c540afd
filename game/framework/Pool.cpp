/*
 * Keeps one pool per template, keyed by the template's address, and recycles its copies. Create
 * registers a pool and fills it through MakeCopies, which wires each copy's OnDestroyEvent to
 * AddObjectToAvailable. Returned copies enter two lists: objects, the queue TakeReady serves from,
 * and disabledObjects, which Update empties as it parks inactive copies under the pool. The copy's
 * _waitingInPool flag ties them together: set on return and cleared on hand-out, it blocks double
 * queuing and tells Update which copies are in use again.
 */
#include "game/framework/Pool.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/framework/PooledMonobehaviour.h"

#include <algorithm>
#include <string>

std::map<const engine::PrefabBase*, engine::Ref<Pool>>& Pool::pools() {
    static std::map<const engine::PrefabBase*, engine::Ref<Pool>> registry;
    return registry;
}

Pool* Pool::Create(const engine::PrefabBase& prefab, int count, bool byTemplateSize) {
    auto& registry = pools();
    if (auto it = registry.find(&prefab); it != registry.end()) {
        // A live pool is returned as it is, so count and byTemplateSize matter only for a new one.
        if (it->second) return it->second.get();
        registry.erase(it); // its object was destroyed (a scene change): make a new one
    }
    Pool* pool = nullptr;
    {
        engine::BuildScope scope;
        pool = engine::GameObject::Create("Pool-" + prefab.name())->AddComponent<Pool>();
        pool->prefab = &prefab;
    }
    registry[&prefab] = pool;
    if (byTemplateSize)
        pool->GrowByTemplateSize();
    else
        pool->GrowPool(count);
    return pool;
}

Pool* Pool::GetPool(const engine::PrefabBase& prefab) {
    return Create(prefab, 0, true);
}

Pool* Pool::GetPool(const engine::PrefabBase& prefab, int WarmupCount) {
    return Create(prefab, WarmupCount, false);
}

void Pool::MakePool(const engine::PrefabBase& prefab, bool) {
    GetPool(prefab);
}

void Pool::InitPool() {
    pools().clear();
}

void Pool::CleanPool() {
    auto& registry = pools();
    for (auto it = registry.begin(); it != registry.end();) {
        Pool* pool = it->second.get();
        // A pool warmed up with zero copies has not read OneTimeUse yet, so one copy is built
        // before the test below.
        if (pool && pool->_templateInitialPoolSize < 0)
            pool->MakeCopies(0, 1); // learn the template's settings
        if (pool && pool->_templateOneTimeUse) {
            engine::Debug::Log("Cleaning : " + it->first->name());
            pool->Clean();
            it = registry.erase(it);
        } else {
            ++it;
        }
    }
}

// With initialPoolSize 5, the first call makes copy 0, learns the size and adds copies 1 to 4; a
// later call on a dry pool makes 0 to 4, five more with repeated numbers in their names. If the
// first build fails, the size stays -1, so max gives 1 and nothing further is tried in that call.
void Pool::GrowByTemplateSize() {
    int made = 0;
    if (_templateInitialPoolSize < 0) {
        MakeCopies(0, 1); // the first copy tells the template's size
        made = 1;
    }
    // A size below one would leave a dry pool dry: one copy is the least a pool grows by.
    const int size = std::max(1, _templateInitialPoolSize);
    if (size > made) MakeCopies(made, size);
}

void Pool::GrowPool(int Count) {
    MakeCopies(0, Count);
}

void Pool::MakeCopies(int first, int end) {
    if (!prefab) return;
    for (int i = first; i < end; ++i) {
        engine::GameObject* go = nullptr;
        {
            engine::BuildScope scope;
            go = prefab->BuildObject();
        }
        if (!go) return;
        ++_createdCopies;
        auto* copy = go->GetComponent<PooledMonobehaviour>();
        if (!copy) {
            engine::Debug::LogError("Pool-" + prefab->name() + ": the template '" + prefab->name() +
                                    "' carries no pooled component");
            engine::Destroy(go);
            return;
        }
        if (_templateInitialPoolSize < 0) {
            _templateInitialPoolSize = copy->initialPoolSize;
            _templateOneTimeUse = copy->OneTimeUse;
        }
        go->name += " " + std::to_string(i);
        engine::Ref<Pool> self(this);
        engine::Ref<PooledMonobehaviour> handle(copy);
        // Must be set before ObjectInitiated and SetActive below, since either can fire it:
        // ParticlePool does so in ObjectInitiated, the base class in OnDisable. The Refs make a
        // late call do nothing once the pool or the copy is destroyed.
        copy->OnDestroyEvent = [self, handle] {
            if (self && handle) self->AddObjectToAvailable(handle.get());
        };
        copy->ObjectInitiated();
        go->SetActive(false);
    }
}

PooledMonobehaviour* Pool::TakeReady() {
    auto dropDead = [this] {
        while (!objects.empty() && !objects.front())
            objects.pop_front();
    };
    dropDead();
    if (objects.empty()) {
        GrowByTemplateSize();
        dropDead();
    }
    // Still empty when the template could not be built or carries no pooled component.
    if (objects.empty()) return nullptr;
    PooledMonobehaviour* copy = objects.front().get();
    objects.pop_front();
    copy->_waitingInPool = false;
    ++_handedOutCopies;
    return copy;
}

void Pool::AddObjectToAvailable(PooledMonobehaviour* pooledObject) {
    if (!pooledObject || pooledObject->_waitingInPool) return;
    pooledObject->_waitingInPool = true;
    disabledObjects.emplace_back(pooledObject);
    objects.emplace_back(pooledObject);
}

void Pool::Clean() {
    // These copies may not be parked yet, in which case destroying the pool's object would not
    // reach them.
    for (auto& copy : disabledObjects)
        if (copy) engine::Destroy(copy->gameObject());
    disabledObjects.clear();
    engine::Destroy(gameObject());
}

void Pool::Update() {
    // Park the copies that went back inactive; copies handed out again since stay with their user,
    // and copies returned while still active (finished particles) stay where they are.
    for (auto& copy : disabledObjects) {
        if (!copy || !copy->_waitingInPool) continue;
        if (!copy->gameObject()->activeInHierarchy()) copy->transform()->SetParent(transform(), false);
    }
    disabledObjects.clear();
}
