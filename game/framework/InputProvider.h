#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/ScriptableObject.h"
#include "engine/core/Types.h"

class InputManager;

/// Lets components hear the drag joystick without a scene reference: finds the scene's
/// InputManager or makes one that lives for the rest of the run.
class InputProvider : public engine::ScriptableObject {
public:
    /// Template of the manager made when the scenes hold none (a plain manager when unset).
    const engine::Prefab<InputManager>* _prefab = nullptr;

    /// The manager in use: the cached one while it lives, else the first active one in the loaded
    /// scenes, else a new one that survives scene loads.
    InputManager* GetInputManager();
    /// The manager's touch event (subscribe and unsubscribe here).
    engine::Event<bool>& OnTouch();
    /// The manager's drag event (subscribe and unsubscribe here).
    engine::Event<engine::Vector3, float>& OnDrag();

    void Deserialize(engine::AssetReader& reader) override;

private:
    engine::Ref<InputManager> _cachedInputManager;
};
