/*
 * Gives a modal screen a canvas whose sorting order rises when it opens and falls back when it
 * closes. Raise scans the live canvases for other raised layers, and Lower restores the order that
 * Awake recorded.
 */
#include "content/ui/ModalLayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace content::ui {

engine::Canvas* ModalLayer::layer() const {
    return gameObject()->GetComponent<engine::Canvas>();
}

void ModalLayer::Awake() {
    if (engine::Canvas* own = layer()) restingOrder_ = own->sortingOrder;
}

void ModalLayer::Raise() {
    engine::Canvas* own = layer();
    if (!own) return;
    // Only the modal screens that are open count, so the order starts again once all are closed.
    int top = kFirstOrder - 1;
    // With open screens at 100 and 101 this one gets 102; with none open, `top` stays 99 and it
    // gets 100. The screen skips itself, so raising it twice does not push it up.
    for (engine::Canvas* c : engine::Canvas::All()) {
        if (c == own || !c->IsAlive() || !c->isActiveAndEnabled()) continue;
        const auto* other = c->gameObject()->GetComponent<ModalLayer>();
        if (other && other->raised()) top = std::max(top, c->sortingOrder);
    }
    own->sortingOrder = top + 1;
    raised_ = true;
}

void ModalLayer::Lower() {
    if (engine::Canvas* own = layer()) own->sortingOrder = restingOrder_;
    raised_ = false;
}

void ModalLayer::OnEnable() {
    if (raiseOnEnable) Raise();
}

void ModalLayer::OnDisable() {
    if (raiseOnEnable) Lower();
}

ModalLayer* MakeModal(engine::GameObject* screen, bool raiseOnEnable) {
    auto* modal = screen->GetComponent<ModalLayer>();
    if (!modal) {
        auto* canvas = screen->GetComponent<engine::Canvas>();
        // The canvas has to exist before the ModalLayer, whose Awake reads its order.
        if (!canvas) canvas = screen->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        modal = screen->AddComponent<ModalLayer>();
    }
    modal->raiseOnEnable = raiseOnEnable;
    return modal;
}

} // namespace content::ui
