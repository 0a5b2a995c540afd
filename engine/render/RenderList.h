#pragma once

#include "engine/core/Runtime.h"

#include <algorithm>
#include <vector>

namespace engine {

/// The live (enabled, active) drawables of one kind, in the order they came alive. Components add
/// themselves in OnEnable and leave in OnDisable, so the renderer never meets a dead one. Each
/// running engine keeps its own lists.
template <typename T> class RenderList {
public:
    /// Every live drawable of this kind (none when no engine runs).
    static const std::vector<T*>& All() {
        static const std::vector<T*> none;
        Runtime* rt = Runtime::Current();
        return rt ? rt->Get<Storage>().items : none;
    }
    /// Joins the list (no effect when already in it).
    static void Add(T* item) {
        auto& items = Items();
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    /// Leaves the list.
    static void Remove(T* item) {
        auto& items = Items();
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }

private:
    // The runtime owns the storage.
    struct Storage final : Subsystem {
        std::vector<T*> items;
    };
    static std::vector<T*>& Items() {
        Runtime* rt = Runtime::Current();
        HB_ASSERT(rt, "drawables live in a running engine");
        return rt->Get<Storage>().items;
    }
};

} // namespace engine
