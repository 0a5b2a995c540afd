#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"

#include <vector>

/// One item of a `DragDropPanel`: the (inactive) scene object and the template its dragged copy is
/// built from (our templates are how objects are copied).
struct DragDropItem {
    /// The object switched on when the copy is dropped.
    engine::Ref<engine::GameObject> item;
    /// Builds the copy that follows the pointer.
    const engine::Prefab<engine::GameObject>* copy = nullptr;
};

/// A testing aid: Q takes the next item and a copy of it follows the pointer until the button is
/// released, when the copy goes and the item itself is switched on. Once every item was taken, Q
/// does nothing.
class DragDropPanel : public engine::Component {
public:
    /// Camera the pointer is turned into a world point with.
    engine::Ref<engine::Camera> uiCamera;
    /// The items, in spawning order.
    std::vector<DragDropItem> items;
    /// Index of the next item.
    int _loadedItems = 0;
    /// The copy that follows the pointer.
    engine::Ref<engine::GameObject> _loadedItemClone;
    /// The item the copy was made from.
    engine::Ref<engine::GameObject> _loadedItem;

    void Update() override;
};
