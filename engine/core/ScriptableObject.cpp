/*
 * Supplies the base asset's destructor and a Deserialize that reads nothing.
 */
#include "engine/core/ScriptableObject.h"

namespace engine {

ScriptableObject::~ScriptableObject() = default;

void ScriptableObject::Deserialize(AssetReader&) {}

} // namespace engine
