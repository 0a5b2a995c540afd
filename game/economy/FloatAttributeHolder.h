#pragma once

#include "game/economy/Attribute.h"

#include <vector>

namespace Vantor::AttributeSystem {

/// Combines attributes into one stat: the sum of their base values and the product of their
/// multipliers.
class FloatAttributeHolder : public engine::ScriptableObject {
public:
    /// The attributes, in the order they are summed.
    std::vector<FloatAttribute*> attributes;

    /// Sum of every attribute's base value, in list order (0 for none).
    float GetBaseValue() const;
    /// Product of every attribute's multiplier (1 for none).
    float GetMultiplayerValue() const;

    void Deserialize(engine::AssetReader& reader) override;
};

/// The same as FloatAttributeHolder (its attributes are float attributes too).
class IntAttributeHolder : public FloatAttributeHolder {};

} // namespace Vantor::AttributeSystem
