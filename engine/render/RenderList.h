#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Runtime.h"

#include <cstddef>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace engine {

/// The live (enabled, active) drawables of one kind, in the order they came alive. Components add
/// themselves in OnEnable and leave in OnDisable, so the renderer never meets a dead one.
///
/// Adding and removing take constant time (amortised), however many drawables there are: a removed
/// entry leaves a hole that walks skip, and the holes are squeezed out, order kept, once they
/// outnumber the live entries. The main camera and equal-depth blended draws rely on that order.
/// Each running engine keeps its own lists.
template <typename T> class RenderList {
public:
    /// The live entries in the order they came alive, skipping holes.
    class View {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = T*;
            using difference_type = std::ptrdiff_t;
            using pointer = T* const*;
            using reference = T* const&;

            iterator() = default;
            iterator(T* const* at, T* const* end) : at_(at), end_(end) { Skip(); }
            reference operator*() const { return *at_; }
            iterator& operator++() {
                ++at_;
                Skip();
                return *this;
            }
            iterator operator++(int) {
                iterator old = *this;
                ++*this;
                return old;
            }
            bool operator==(const iterator& other) const { return at_ == other.at_; }

        private:
            void Skip() {
                while (at_ != end_ && *at_ == nullptr)
                    ++at_;
            }
            T* const* at_ = nullptr;
            T* const* end_ = nullptr;
        };

        iterator begin() const { return iterator(slots_->data(), slots_->data() + slots_->size()); }
        iterator end() const {
            T* const* last = slots_->data() + slots_->size();
            return iterator(last, last);
        }
        /// How many live entries there are.
        std::size_t size() const { return live_; }
        /// Whether there is none.
        bool empty() const { return live_ == 0; }
        /// The first that came alive (the list must not be empty).
        T* front() const { return *begin(); }
        /// A copy of the live entries, in order.
        std::vector<T*> ToVector() const { return std::vector<T*>(begin(), end()); }

    private:
        friend class RenderList;
        View(const std::vector<T*>& slots, std::size_t live) : slots_(&slots), live_(live) {}
        const std::vector<T*>* slots_;
        std::size_t live_;
    };

    /// Every live drawable of this kind (none when no engine runs). The view is valid until the
    /// next Add or Remove.
    static View All() {
        static const std::vector<T*> none;
        Runtime* rt = Runtime::Current();
        if (!rt) return View(none, 0);
        Storage& s = rt->Get<Storage>();
        return View(s.slots, s.index.size());
    }
    /// Joins the list at its end (no effect when already in it).
    static void Add(T* item) {
        Storage& s = Items();
        if (!item || s.index.count(item)) return;
        s.index.emplace(item, s.slots.size());
        s.slots.push_back(item);
    }
    /// Leaves the list (no effect when not in it).
    static void Remove(T* item) {
        Storage& s = Items();
        const auto it = s.index.find(item);
        if (it == s.index.end()) return;
        s.slots[it->second] = nullptr;
        s.index.erase(it);
        if (s.slots.size() > 2 * s.index.size() + 16) Squeeze(s);
    }

private:
    // The runtime owns the storage.
    struct Storage final : Subsystem {
        std::vector<T*> slots;
        std::unordered_map<T*, std::size_t> index;
    };
    static Storage& Items() {
        Runtime* rt = Runtime::Current();
        HB_ASSERT(rt, "drawables live in a running engine");
        return rt->Get<Storage>();
    }
    // Drops the holes, keeping the order, and renumbers the entries.
    static void Squeeze(Storage& s) {
        std::size_t next = 0;
        for (T* item : s.slots) {
            if (!item) continue;
            s.slots[next] = item;
            s.index[item] = next++;
        }
        s.slots.resize(next);
    }
};

} // namespace engine
