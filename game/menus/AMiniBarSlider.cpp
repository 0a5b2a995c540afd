/*
 * Passes the page index announced by the navigation bar on to the page scroller, keeping the bar
 * in bar_ so that OnDestroy unsubscribes from the same one.
 */
#include "game/menus/AMiniBarSlider.h"

#include "engine/ui/PageScroller.h"
#include "game/menus/AMiniBar.h"

void AMiniBarSlider::Start() {
    AMiniBar* bar = AMiniBar::Instance();
    if (!bar) return;
    bar_ = bar;
    bar->buttonIndexChangedEvent.Add(this, &AMiniBarSlider::OnButtonIndexChanged);
}

void AMiniBarSlider::OnButtonIndexChanged(int currentIndex, int) {
    if (auto* scroller = horizontalScrollSnap.get()) scroller->ChangePage(currentIndex);
}

void AMiniBarSlider::OnDestroy() {
    // Empty when Start found no bar, so nothing was subscribed.
    if (AMiniBar* bar = bar_.get())
        bar->buttonIndexChangedEvent.Remove(this, &AMiniBarSlider::OnButtonIndexChanged);
}
