#pragma once

#include "engine/core/Event.h"
#include "game/framework/GameEventBase.h"

#include <functional>

template <typename T = void> class GameEvent;

/// An event asset without an argument.
template <> class GameEvent<void> : public GameEventBase {
public:
    /// The listeners.
    engine::Event<> listener;

    /// Calls the listeners when the raise test passes and someone listens (the test runs first).
    virtual void Raise() {
        if (CanRaise() && hasListener()) listener.Raise();
    }
    /// Adds a listener method.
    template <typename O, typename C> void RegisterListener(O* owner, void (C::*method)()) {
        listener.Add(owner, method);
    }
    /// Removes a listener method (nothing when absent).
    template <typename O, typename C> void UnRegisterListener(O* owner, void (C::*method)()) {
        listener.Remove(owner, method);
    }
    /// Adds a listener callback; keep the token to remove it.
    engine::ListenerToken RegisterListener(std::function<void()> action) {
        return listener.Add(std::move(action));
    }
    /// Removes a listener callback.
    void UnRegisterListener(engine::ListenerToken token) { listener.Remove(token); }

    bool hasListener() const override { return listener.HasListeners(); }
    void Clear() override {
        GameEventBase::Clear();
        listener.Clear();
    }
};

/// An event asset with one argument.
template <typename T> class GameEvent : public GameEventBase {
public:
    /// The listeners.
    engine::Event<T> listener;

    /// Calls the listeners with the argument when the raise test passes and someone listens.
    virtual void Raise(T obj) {
        if (CanRaise() && hasListener()) listener.Raise(obj);
    }
    /// Adds a listener method.
    template <typename O, typename C> void RegisterListener(O* owner, void (C::*method)(T)) {
        listener.Add(owner, method);
    }
    /// Removes a listener method (nothing when absent).
    template <typename O, typename C> void UnRegisterListener(O* owner, void (C::*method)(T)) {
        listener.Remove(owner, method);
    }
    /// Adds a listener callback; keep the token to remove it.
    engine::ListenerToken RegisterListener(std::function<void(T)> action) {
        return listener.Add(std::move(action));
    }
    /// Removes a listener callback.
    void UnRegisterListener(engine::ListenerToken token) { listener.Remove(token); }

    bool hasListener() const override { return listener.HasListeners(); }
    void Clear() override {
        GameEventBase::Clear();
        listener.Clear();
    }
};
