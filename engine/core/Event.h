#pragma once

#include "engine/core/Object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

/// Identifies a listener added as a plain callback, for removing it later.
struct ListenerToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// Multicast callback: listeners run in the order added; adding and removing go by identity
/// (owner and method), removing the last matching entry; a raise works on a snapshot, so
/// listeners may add or remove listeners while it runs (a listener removed mid-raise still
/// hears that raise, one added mid-raise does not). Raising an empty event does nothing.
/// A listener whose owner is an engine object is never called once that object has been torn
/// down (after its OnDestroy), and is dropped at the next raise; an owner only marked for
/// destruction keeps hearing the event until its teardown at the end of the frame.
template <typename... Args> class Event {
public:
    /// Adds a method of an owner as a listener.
    template <typename O, typename C> void Add(O* owner, void (C::*method)(Args...)) {
        C* self = owner;
        auto e = std::make_shared<Entry>();
        e->owner = self;
        e->method = MethodKey(method);
        e->call = [self, method](Args... args) { (self->*method)(args...); };
        if (const Object* object = AsObject(self)) e->life = object->Handle();
        entries_.push_back(std::move(e));
    }
    /// Removes the last listener added with this owner and method; nothing when absent.
    template <typename O, typename C> void Remove(O* owner, void (C::*method)(Args...)) {
        const C* self = owner;
        const auto key = MethodKey(method);
        PruneGone(); // a torn-down owner's address may be in use by a newer one
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->owner == static_cast<const void*>(self) && (*it)->method == key) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }
    /// Adds a callback; keep the token to remove it.
    ListenerToken Add(std::function<void(Args...)> callback) {
        auto e = std::make_shared<Entry>();
        e->token = ++nextToken_;
        e->call = std::move(callback);
        entries_.push_back(std::move(e));
        return ListenerToken{nextToken_};
    }
    /// Removes the callback added with this token; nothing when absent.
    void Remove(ListenerToken token) {
        if (!token) return;
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->token == token.id) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }
    /// Calls every listener, in the order added, with the arguments.
    void Raise(Args... args) const {
        if (entries_.empty()) return;
        const auto snapshot = entries_;
        bool sawGone = false;
        for (const auto& e : snapshot) {
            if (e->Gone()) {
                sawGone = true;
                continue;
            }
            e->call(args...);
        }
        if (sawGone) PruneGone();
    }
    /// Same as Raise.
    void operator()(Args... args) const { Raise(args...); }
    /// Removes every listener.
    void Clear() { entries_.clear(); }
    /// Number of listeners (those of torn-down owners not counted).
    int Count() const {
        PruneGone();
        return static_cast<int>(entries_.size());
    }
    /// Whether at least one listener is registered.
    bool HasListeners() const { return Count() > 0; }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    template <typename M> static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer too large");
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }

    template <typename C> static const Object* AsObject(const C* self) {
        if constexpr (std::is_base_of_v<Object, C>)
            return static_cast<const Object*>(self);
        else if constexpr (std::is_polymorphic_v<C>)
            return dynamic_cast<const Object*>(self);
        else
            return nullptr;
    }

    struct Entry {
        const void* owner = nullptr;
        Key method{};
        std::uint64_t token = 0;
        std::function<void(Args...)> call;
        /// The owner's liveness when the owner is an engine object.
        std::shared_ptr<detail::ObjectHandle> life;
        bool Gone() const { return life && !life->target; }
    };
    void PruneGone() const {
        entries_.erase(
            std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->Gone(); }),
            entries_.end());
    }
    // Mutable: raising and counting drop the listeners of torn-down owners.
    mutable std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextToken_ = 0;
};

} // namespace engine
