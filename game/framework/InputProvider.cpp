/*
 * Finds or creates the InputManager on first use, so subscribing through OnTouch or OnDrag is
 * enough to bring one into being.
 */
#include "game/framework/InputProvider.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/framework/InputManager.h"

InputManager* InputProvider::GetInputManager() {
    if (_cachedInputManager) return _cachedInputManager.get();
    InputManager* manager = engine::FindObjectOfType<InputManager>(false);
    if (!manager) {
        if (_prefab) manager = engine::Instantiate(*_prefab);
        // Also reached when no prefab is set, so a bare manager is the last resort.
        if (!manager) {
            engine::BuildScope scope;
            manager = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
        }
        // Only a manager made here is kept across scene loads; one found in a scene is left as it
        // is.
        if (manager) engine::DontDestroyOnLoad(manager->gameObject());
    }
    _cachedInputManager = manager;
    return manager;
}

engine::Event<bool>& InputProvider::OnTouch() {
    return GetInputManager()->OnTouchEvent;
}

engine::Event<engine::Vector3, float>& InputProvider::OnDrag() {
    return GetInputManager()->OnDragEvent;
}

void InputProvider::Deserialize(engine::AssetReader& reader) {
    engine::ScriptableObject::Deserialize(reader);
    reader.FieldNamed("_prefab", _prefab);
}

REGISTER_ASSET(InputProvider)
