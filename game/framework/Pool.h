#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

#include <deque>
#include <map>
#include <vector>

class PooledMonobehaviour;

/// The idle copies of one template: a scene object named "Pool-" + the template's name that holds
/// them as children and hands them out first in, first out. A static registry maps each template to
/// its pool.
class Pool : public engine::Component {
public:
    /// The template's pool; a new one (grown by the template's initialPoolSize) when there is none
    /// or the old one's object was destroyed.
    static Pool* GetPool(const engine::PrefabBase& prefab);
    /// The same, but a new pool is grown by WarmupCount.
    static Pool* GetPool(const engine::PrefabBase& prefab, int WarmupCount);
    /// Makes sure the template's pool exists (IsParticle changes nothing).
    static void MakePool(const engine::PrefabBase& prefab, bool IsParticle);
    /// Forgets every pool.
    static void InitPool();
    /// Removes the pools of one-time-use templates (logging "Cleaning : " + the template's name).
    static void CleanPool();
    /// Copies made by every pool since the program started (a pool at rest makes none).
    static long long CreatedCopies() { return _createdCopies; }
    /// Copies handed out by every pool since the program started.
    static long long HandedOutCopies() { return _handedOutCopies; }

    /// Hands out the copy that has waited longest, growing the pool by the template's
    /// initialPoolSize first when none is ready. Copies destroyed while they waited are skipped.
    template <typename T> T* Get() { return dynamic_cast<T*>(TakeReady()); }
    /// Makes Count new copies and puts them in the ready queue.
    void GrowPool(int Count);
    /// Puts a returned copy in the ready queue (a copy already waiting is not queued twice).
    void AddObjectToAvailable(PooledMonobehaviour* pooledObject);
    /// Destroys the returned copies and the pool's object with every copy parked under it.
    void Clean();

    /// The template of this pool.
    const engine::PrefabBase* prefab = nullptr;
    /// Configured with the pool; not read by it.
    std::vector<engine::Ref<engine::GameObject>> PreloadTargets;
    /// Copies ready to be handed out (dead ones are skipped when taken).
    std::deque<engine::Ref<PooledMonobehaviour>> objects;
    /// Copies returned since the last frame, waiting to be parked under the pool.
    std::vector<engine::Ref<PooledMonobehaviour>> disabledObjects;

    /// Number of copies ready (dead ones included until they are skipped).
    int ReadyCount() const { return static_cast<int>(objects.size()); }

    void Update() override;

private:
    PooledMonobehaviour* TakeReady();
    static std::map<const engine::PrefabBase*, engine::Ref<Pool>>& pools();
    static Pool* Create(const engine::PrefabBase& prefab, int count, bool byTemplateSize);
    void GrowByTemplateSize();
    void MakeCopies(int first, int end); // copies numbered first .. end - 1
    int _templateInitialPoolSize = -1;   // learnt from the first copy made
    bool _templateOneTimeUse = false;
    static inline long long _createdCopies = 0;
    static inline long long _handedOutCopies = 0;
};
