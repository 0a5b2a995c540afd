#pragma once

#include "engine/core/Event.h"
#include "game/framework/ScriptableObject_AutoUnload.h"

#include <string>

/// A statistic that only grows: a lifetime total kept in the stored settings under `prefKey` and a
/// per-run total kept in memory.
class ADataCollector : public ScriptableObject_AutoUnload {
public:
    /// Raised by AddValue with the new lifetime total.
    engine::Event<float> ValueChangedEvent;
    /// Raised by AddValue with the new per-run total.
    engine::Event<float> LocalValueChangedEvent;
    /// Stored-settings key of the lifetime total.
    std::string prefKey;

    /// Per-run total (0 when the asset is loaded).
    virtual float LocalValue() const { return _localValue; }
    /// Writes the per-run total; raises nothing.
    virtual void SetLocalValue(float value) { _localValue = value; }
    /// Lifetime total, read from the stored settings (default 0).
    virtual float Value() const;
    /// Stores the lifetime total; raises nothing.
    virtual void SetValue(float value);
    /// Adds to both totals, then tells the per-run listeners and the lifetime listeners.
    virtual void AddValue(float value);
    /// Clears the per-run total only.
    void Reset() { _localValue = 0; }

    void Deserialize(engine::AssetReader& reader) override;

private:
    float _localValue = 0;
};

/// Enemies killed.
class KillCounter : public ADataCollector {};
/// Hostages rescued.
class HostageRescuedCounter : public ADataCollector {};
/// Levels lost.
class LoseCounter : public ADataCollector {};
