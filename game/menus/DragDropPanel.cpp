/*
 * Hands out the listed items one by one: a key press builds a copy, each frame moves it to the
 * pointer, and releasing the button swaps it for the real item.
 */
#include "game/menus/DragDropPanel.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void DragDropPanel::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Q) && _loadedItems >= 0 &&
        _loadedItems < static_cast<int>(items.size())) {
        // The index advances even when the entry has no copy, so that item is passed over.
        const DragDropItem& next = items[static_cast<size_t>(_loadedItems++)];
        _loadedItem = next.item;
        // A copy still being dragged is discarded without switching its item on.
        if (_loadedItemClone) engine::Destroy(_loadedItemClone.get());
        _loadedItemClone.Reset();
        if (next.copy) {
            engine::GameObject* clone = engine::Instantiate(*next.copy, transform());
            if (clone) clone->SetActive(true);
            _loadedItemClone = clone;
        }
    }
    engine::GameObject* clone = _loadedItemClone.get();
    if (!clone) return;
    if (engine::Camera* cam = uiCamera.get()) {
        const engine::Vector3 p = engine::Input::mousePosition();
        // The pointer supplies only x and y, so a fixed depth of 100 is passed with them.
        clone->transform()->SetPosition(cam->ScreenToWorldPoint({p.x, p.y, 100.0f}));
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        engine::Destroy(clone);
        _loadedItemClone.Reset();
        if (auto* item = _loadedItem.get()) item->SetActive(true);
    }
}
