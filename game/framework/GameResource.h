#pragma once

#include "engine/core/Event.h"
#include "engine/core/ScriptableObject.h"

#include <functional>
#include <string>

template <typename T = void> class GameResource;

/// A persistent value asset: loaded from the stored settings when its scene's manager starts,
/// saved at once on every write. `GameResource<>` is the untyped base the manager collects.
template <> class GameResource<void> : public engine::ScriptableObject {
public:
    /// Sort key of the manager's initialisation; lower first.
    int initOrder = 0;

    /// The configured sort key.
    virtual int InitOrder() const { return initOrder; }
    /// Stored-settings key of the value.
    virtual std::string PrefsKey() const = 0;
    /// Removes every listener.
    virtual void ClearEvents() = 0;
    /// Called once by the manager at its start-up.
    virtual void OnAwake() = 0;

    void Deserialize(engine::AssetReader& reader) override;
};

/// A typed persistent value with listeners called after every write.
template <typename T> class GameResource : public GameResource<void> {
public:
    /// Value used when the key is absent.
    T defaultValue{};
    /// Called with the new value after every write of the value.
    engine::Event<T> listener;

    /// The value in memory.
    virtual T value() const { return _value; }
    /// Writes the value: store it, tell OnValueChanged, then the listeners (even when unchanged).
    virtual void set_value(T v) {
        T old = _value;
        _value = v;
        SaveValue();
        OnValueChanged(old, v);
        if (listener.HasListeners()) listener.Raise(v);
    }
    /// Reads the stored value (or the default).
    virtual T LoadValue() = 0;
    /// Stores the current value.
    virtual void SaveValue() = 0;
    /// Reaction of subclasses to a write; nothing here.
    virtual void OnValueChanged(T /*previousVal*/, T /*newVal*/) {}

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

    void ClearEvents() override { listener.Clear(); }
    void OnAwake() override { _value = LoadValue(); }

protected:
    /// Raw value; reading or writing it neither saves nor notifies.
    T _value{};
};
