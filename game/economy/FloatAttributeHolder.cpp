/*
 * Folds a list of float attributes into two separate results, a sum and a product, and leaves
 * combining them to the caller.
 */
#include "game/economy/FloatAttributeHolder.h"

namespace Vantor::AttributeSystem {

float FloatAttributeHolder::GetBaseValue() const {
    float total = 0;
    for (const FloatAttribute* attribute : attributes)
        if (attribute) total += attribute->BaseValue();
    return total;
}

// Starts from 1, the neutral factor, so an empty list or a null entry changes nothing; multipliers
// of 1.5 and 2 give 3.
float FloatAttributeHolder::GetMultiplayerValue() const {
    float total = 1;
    for (const FloatAttribute* attribute : attributes)
        if (attribute) total *= attribute->Multiplayer();
    return total;
}

void FloatAttributeHolder::Deserialize(engine::AssetReader& reader) {
    engine::ScriptableObject::Deserialize(reader);
    reader.Field("attributes", attributes);
}

} // namespace Vantor::AttributeSystem

REGISTER_ASSET(Vantor::AttributeSystem::FloatAttribute)
REGISTER_ASSET(Vantor::AttributeSystem::IntAttribute)
REGISTER_ASSET(Vantor::AttributeSystem::FloatAttributeHolder)
REGISTER_ASSET(Vantor::AttributeSystem::IntAttributeHolder)
