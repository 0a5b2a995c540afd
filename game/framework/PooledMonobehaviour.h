#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Types.h"

#include <functional>

class Pool;

/// Base of a component that is handed out again and again from a pool instead of being created
/// and destroyed each time. Its template is the key of its pool; a copy goes back to the pool by
/// being deactivated (never destroyed).
class PooledMonobehaviour : public engine::Behaviour {
public:
    /// Copies made when the pool is created, and again whenever it runs dry.
    int initialPoolSize = 1;
    /// Pools of templates marked so are removed by Pool::CleanPool.
    bool OneTimeUse = false;
    /// Returns this copy to its pool (set by the pool).
    std::function<void()> OnDestroyEvent;

    /// Copies made when the pool is created and whenever it runs dry.
    int InitialPoolSize() const { return initialPoolSize; }

    /// A copy of the template from its pool, its object activated when `enable`.
    template <typename T> static T* Get(const engine::Prefab<T>& prefab, bool enable = true);
    /// An active copy made a child of `parent` keeping its local values; placed at the parent's
    /// origin with no rotation when `resetTransform`.
    template <typename T>
    static T* Get(const engine::Prefab<T>& prefab, engine::Transform* parent, bool resetTransform);
    /// A copy (activated when `enable`) made a child of `parent` at the given local placement.
    template <typename T>
    static T* Get(const engine::Prefab<T>& prefab, engine::Transform* parent,
                  const engine::Vector3& relativePosition, const engine::Quaternion& relativeRotation,
                  bool enable);
    /// Makes sure the template's pool exists.
    static void PreLoad(const engine::PrefabBase& prefab);
    /// Makes sure the template's pool exists; a new pool starts with Count copies.
    static void PreLoad(const engine::PrefabBase& prefab, int Count);

    /// Called once on each new copy, before it first goes into the pool. Nothing here.
    virtual void ObjectInitiated() {}
    /// Deactivates the copy's object and returns it to the pool.
    void OnDisable() override;

    /// Whether this copy is waiting in its pool's ready queue.
    bool IsWaitingInPool() const { return _waitingInPool; }

private:
    friend class Pool;
    static PooledMonobehaviour* Take(const engine::PrefabBase& prefab, bool enable);
    bool _waitingInPool = false;
};

template <typename T> T* PooledMonobehaviour::Get(const engine::Prefab<T>& prefab, bool enable) {
    static_assert(std::is_base_of_v<PooledMonobehaviour, T>, "pooled templates carry a PooledMonobehaviour");
    return static_cast<T*>(Take(prefab, enable));
}

template <typename T>
T* PooledMonobehaviour::Get(const engine::Prefab<T>& prefab, engine::Transform* parent, bool resetTransform) {
    T* copy = Get(prefab, true);
    if (!copy) return nullptr;
    copy->transform()->SetParent(parent, false);
    if (resetTransform) {
        copy->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
        copy->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    }
    return copy;
}

template <typename T>
T* PooledMonobehaviour::Get(const engine::Prefab<T>& prefab, engine::Transform* parent,
                            const engine::Vector3& relativePosition,
                            const engine::Quaternion& relativeRotation, bool enable) {
    T* copy = Get(prefab, enable);
    if (!copy) return nullptr;
    copy->transform()->SetParent(parent, false);
    copy->transform()->SetLocalPosition(relativePosition);
    copy->transform()->SetLocalRotation(relativeRotation);
    return copy;
}
