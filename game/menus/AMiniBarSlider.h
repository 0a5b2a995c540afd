#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class PageScroller;
}

/// Turns the navigation bar's page index into a page change of the menu's page scroller.
class AMiniBarSlider : public engine::Behaviour {
public:
    /// The row of pages.
    engine::Ref<engine::PageScroller> horizontalScrollSnap;

    void Start() override;
    void OnDestroy() override;

private:
    void OnButtonIndexChanged(int currentIndex, int lastIndex);
    engine::Ref<class AMiniBar> bar_;
};
