#pragma once

#include "engine/core/Debug.h"
#include "engine/core/Guid.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

/// A lazily shuffled view of a sequence: every enumeration (every begin()) draws a fresh order.
template <typename T> class ShuffledSequence {
public:
    explicit ShuffledSequence(std::vector<T> source) : source_(std::move(source)) {}

    /// Iterates one freshly drawn order.
    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(std::shared_ptr<const std::vector<T>> items, size_t i) : items_(std::move(items)), i_(i) {}
        const T& operator*() const { return (*items_)[i_]; }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const iterator& o) const { return AtEnd() == o.AtEnd() && (AtEnd() || i_ == o.i_); }

    private:
        bool AtEnd() const { return !items_ || i_ >= items_->size(); }
        std::shared_ptr<const std::vector<T>> items_;
        size_t i_ = 0;
    };

    /// Starts an enumeration in a new random order.
    iterator begin() const { return iterator(std::make_shared<const std::vector<T>>(Draw()), 0); }
    /// The end of any enumeration.
    iterator end() const { return iterator(); }
    /// One enumeration, materialised.
    std::vector<T> ToList() const { return Draw(); }

private:
    // Orders the elements by a fresh random key each (a new GUID per element).
    std::vector<T> Draw() const {
        std::vector<std::pair<engine::Guid, size_t>> keyed;
        keyed.reserve(source_.size());
        for (size_t i = 0; i < source_.size(); ++i)
            keyed.emplace_back(engine::Guid::NewGuid(), i);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(source_.size());
        for (const auto& k : keyed)
            out.push_back(source_[k.second]);
        return out;
    }
    std::vector<T> source_;
};

/// Operations over any sequence used by the level flow, the move offer and the enemy spawners.
class EnumerableExtension {
public:
    /// The source's elements in a random order, drawn anew on every enumeration.
    template <typename T> static ShuffledSequence<T> Shuffle(const std::vector<T>& source) {
        return ShuffledSequence<T>(source);
    }
    /// The first `count` elements of a shuffle (fewer when the source is shorter).
    template <typename T> static std::vector<T> PickRandom(const std::vector<T>& source, int count) {
        std::vector<T> all = Shuffle(source).ToList();
        if (count < 0) count = 0;
        if (static_cast<size_t>(count) < all.size()) all.resize(static_cast<size_t>(count));
        return all;
    }
    /// One element chosen uniformly at random; the source must not be empty (an error line and
    /// a default value otherwise).
    template <typename T> static T PickRandom(const std::vector<T>& source) {
        std::vector<T> one = PickRandom(source, 1);
        if (one.empty()) {
            engine::Debug::LogError("PickRandom was given an empty list");
            return T{};
        }
        return one.front();
    }
};
