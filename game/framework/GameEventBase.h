#pragma once

#include "engine/core/ScriptableObject.h"

/// An event asset that scene components raise and hear without knowing each other.
class GameEventBase : public engine::ScriptableObject {
public:
    /// Sort key of the manager's initialisation; lower first.
    int initOrder = 0;
    /// Set when the event is raised; for a run-once event it blocks further raises.
    bool isActive = false;

    /// The configured sort key.
    virtual int InitOrder() const { return initOrder; }
    /// Whether the event may be raised only once until cleared.
    virtual bool runOnce() const = 0;
    /// Whether any listener is registered.
    virtual bool hasListener() const = 0;
    /// Forgets the activation (subclasses also drop their listeners).
    virtual void Clear() { isActive = false; }
    /// Called once by the scene's manager at its start-up.
    virtual void OnAwake() {}

    /// Forgets the activation, keeping the listeners.
    void ResetActivation() { isActive = false; }
    /// The raise test: false for a run-once event already raised; otherwise marks it raised.
    bool CanRaise();

    void Deserialize(engine::AssetReader& reader) override;
};
