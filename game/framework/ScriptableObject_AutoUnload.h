#pragma once

#include "engine/core/ScriptableObject.h"

/// Base of the game's configuration assets. Its enable hook does nothing here; assets may override it.
class ScriptableObject_AutoUnload : public engine::ScriptableObject {
public:
    /// Runs when the asset is enabled (after the data has loaded).
    void OnEnable() override {}
};
