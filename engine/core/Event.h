#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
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
template <typename... Args> class Event {
public:
    /// Adds a method of an owner as a listener.
    template <typename O, typename C> void Add(O* owner, void (C::*method)(Args...)) {
        C* self = owner;
        auto e = std::make_shared<Entry>();
        e->owner = self;
        e->method = MethodKey(method);
        e->call = [self, method](Args... args) { (self->*method)(args...); };
        entries_.push_back(std::move(e));
    }
    /// Removes the last listener added with this owner and method; nothing when absent.
    template <typename O, typename C> void Remove(O* owner, void (C::*method)(Args...)) {
        const C* self = owner;
        const auto key = MethodKey(method);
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
        for (const auto& e : snapshot)
            e->call(args...);
    }
    /// Same as Raise.
    void operator()(Args... args) const { Raise(args...); }
    /// Removes every listener.
    void Clear() { entries_.clear(); }
    /// Number of listeners.
    int Count() const { return static_cast<int>(entries_.size()); }
    /// Whether at least one listener is registered.
    bool HasListeners() const { return !entries_.empty(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    template <typename M> static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer too large");
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }

    struct Entry {
        const void* owner = nullptr;
        Key method{};
        std::uint64_t token = 0;
        std::function<void(Args...)> call;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextToken_ = 0;
};

} // namespace engine
