#pragma once

#include "engine/core/Debug.h"

#include <algorithm>
#include <vector>

namespace Vantor::Extensions::List {

/// Clamped reads from lists, used by the vault and the challenges.
class VantorListExtension {
public:
    /// The element at `index` clamped to the list (past either end: the first or last element).
    /// An empty list writes "List is empty" and yields a default value.
    template <typename T> static T CRead(const std::vector<T>& list, int index) {
        if (list.empty()) {
            engine::Debug::LogError("List is empty");
            return T{};
        }
        return list[Clamp(list, index)];
    }
    /// The same clamped read, removing the element from the list.
    template <typename T> static T CPick(std::vector<T>& list, int index) {
        if (list.empty()) {
            engine::Debug::LogError("List is empty");
            return T{};
        }
        size_t i = Clamp(list, index);
        T item = list[i];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return item;
    }

private:
    template <typename T> static size_t Clamp(const std::vector<T>& list, int index) {
        return static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
    }
};

} // namespace Vantor::Extensions::List
