#pragma once

#include "engine/core/Event.h"
#include "game/framework/ScriptableObject_AutoUnload.h"

#include <string>

namespace engine {
class Sprite;
}

/// A persistent quantity of the player's progression (coins, level, level-up points, meat,
/// experience). The value lives only in the stored settings: every read and write goes there.
class AResource : public ScriptableObject_AutoUnload {
public:
    /// Stored-settings key of the value.
    std::string prefKey;
    /// Value read while the key is absent.
    float defaultValue = 0;
    /// Shown value read while the key + "Show" is absent.
    float defaultShowValue = 0;
    /// Display name.
    std::string resourceName;
    /// Icon shown wherever this resource appears.
    const engine::Sprite* resourceSprite = nullptr;

    /// Raised after Value is written, with the new value.
    engine::Event<float> ValueChangedEvent;
    /// Raised after ShowValue is written, with the new value.
    engine::Event<float> ShowValueChangedEvent;
    /// Raised after LocalValue is written, with the new value.
    engine::Event<float> LocalValueChangedEvent;

    /// In-memory value for the running level (never stored).
    virtual float LocalValue() const { return _localValue; }
    virtual void SetLocalValue(float v);
    /// Displayed value, stored under the key + "Show".
    virtual float ShowValue() const;
    virtual void SetShowValue(float v);
    /// The stored value (written unconditionally, listeners told every time).
    virtual float Value() const;
    virtual void SetValue(float v);
    /// Removes the listeners of ValueChangedEvent and ShowValueChangedEvent (local listeners stay).
    virtual void ResetEvents();
    /// Deletes the stored keys (shown value first) without telling anyone.
    void ResetValue();

    void Deserialize(engine::AssetReader& reader) override;

private:
    float _localValue = 0;
};

/// Coins.
class CoinAResource : public AResource {};
/// The player's level.
class LevelAResource : public AResource {};
/// Level-up points.
class LevelUpPointsAResource : public AResource {};
/// Meat.
class MeatAResource : public AResource {};
/// Experience.
class XpAResource : public AResource {};
