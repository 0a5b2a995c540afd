#pragma once

#include <algorithm>
#include <vector>

namespace engine {

/// The live (enabled, active) drawables of one kind, in the order they came alive. Components add
/// themselves in OnEnable and leave in OnDisable, so the renderer never meets a dead one.
template <typename T> class RenderList {
public:
    /// Every live drawable of this kind.
    static const std::vector<T*>& All() { return items_; }
    /// Joins the list (no effect when already in it).
    static void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    /// Leaves the list.
    static void Remove(T* item) {
        items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    }

private:
    static inline std::vector<T*> items_;
};

} // namespace engine
