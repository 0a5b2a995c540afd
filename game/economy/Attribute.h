#pragma once

#include "engine/core/AssetDatabase.h"
#include "game/framework/ScriptableObject_AutoUnload.h"

namespace Vantor::AttributeSystem {

/// One contribution to a stat: a value added to the total and a factor the total is multiplied by.
template <typename T> class Attribute : public engine::ScriptableObject {
public:
    /// Carried with the attribute; holders count it whatever its state.
    bool IsActive() const { return _isActive; }
    /// Switches the attribute on or off.
    void SetIsActive(bool value) { _isActive = value; }
    /// Additive contribution.
    virtual T BaseValue() const { return _baseValue; }
    /// Sets the additive contribution.
    virtual void SetBaseValue(T value) { _baseValue = value; }
    /// Multiplicative contribution.
    virtual T Multiplayer() const { return _multiplayer; }
    /// Sets the multiplicative contribution.
    virtual void SetMultiplayer(T value) { _multiplayer = value; }

    void Deserialize(engine::AssetReader& reader) override {
        engine::ScriptableObject::Deserialize(reader);
        reader.Field("isActive", _isActive);
        reader.Field("baseValue", _baseValue);
        reader.Field("multiplayer", _multiplayer);
    }

private:
    bool _isActive = true;
    T _baseValue{};
    T _multiplayer{1};
};

/// A float attribute.
class FloatAttribute : public Attribute<float> {};
/// A 32-bit integer attribute.
class IntAttribute : public Attribute<int> {};

} // namespace Vantor::AttributeSystem
