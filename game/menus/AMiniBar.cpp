/*
 * Keeps track of which button in a bar is current. Start numbers the buttons by list position,
 * subscribes to their clicks and passes the start button through the same handler as a click. That
 * handler stores the indices, raises the two events and then restyles the buttons. OnDestroy
 * removes the subscriptions.
 */
#include "game/menus/AMiniBar.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/menus/AMiniBarButton.h"

AMiniBar* AMiniBar::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<AMiniBar>(true);
    return _instance.get();
}

AMiniBarButton* AMiniBar::GetMiniBarButtonByIndex(int buttonIndex) const {
    for (const auto& b : miniBarButtons)
        if (b && b->ButtonIndex() == buttonIndex) return b.get();
    return nullptr;
}

float AMiniBar::BarWidth(float screenWidth) {
    // A width of 1080 gives 980, 60 gives 0 and 1400 gives 1200.
    return engine::Mathf::Clamp(screenWidth - 100.0f, 0.0f, 1200.0f);
}

float AMiniBar::ScreenWidthInCanvasUnits() const {
    const float pixels = static_cast<float>(engine::Screen::width());
    // Climbs past nested canvases to the root one, whose scale applies: 1440 pixels at scale 1.5
    // are 960 units.
    for (const engine::Transform* t = transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>(); canvas && canvas->isRootCanvas())
            return canvas->scaleFactor() > 0 ? pixels / canvas->scaleFactor() : pixels;
    return pixels;
}

void AMiniBar::Start() {
    // The buttons share the width set at this point, as the bar's own width is replaced at the end
    // of Start. A width of 1000 and five entries give 200 each; an empty entry still takes up a
    // share and an index.
    const float w = layoutElement ? layoutElement->preferredWidth() : 0.0f;
    const int n = static_cast<int>(miniBarButtons.size());
    for (int i = 0; i < n; ++i) {
        AMiniBarButton* button = miniBarButtons[static_cast<size_t>(i)].get();
        if (!button) continue;
        button->LoadValues(w / static_cast<float>(n), i);
        button->buttonClickedEvent.Add(this, &AMiniBar::OnButtonClicked);
    }
    // Must follow the loop, which gives the start button its index.
    if (AMiniBarButton* start = startButton.get()) OnButtonClicked(start, start->ButtonIndex());
    if (auto* l = layoutElement.get()) l->SetPreferredWidth(BarWidth(ScreenWidthInCanvasUnits()));
}

void AMiniBar::OnButtonClicked(AMiniBarButton* button, int index) {
    if (index == _currentButtonIndex) return;
    // Both indices are updated before the events, so listeners that query the bar see the new
    // state.
    _lastButtonIndex = _currentButtonIndex;
    _currentButtonIndex = index;
    buttonIndexChangedEvent.Raise(index, _lastButtonIndex);
    buttonChangedEvent.Raise(button);
    button->ButtonSelect();
    for (const auto& other : miniBarButtons)
        if (other && other.get() != button) other->ButtonDeselect();
}

void AMiniBar::OnDestroy() {
    for (const auto& b : miniBarButtons)
        if (b) b->buttonClickedEvent.Remove(this, &AMiniBar::OnButtonClicked);
}
