#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A horizontal row of full-size pages that the player drags between; on release it eases to the
/// nearest page (or the next one in the drag's direction after a clear swipe). Put it on the
/// viewport (with a raycast-target image so that empty areas can be dragged, and a RectMask2D to
/// hide the neighbours); the pages are the active children of `content`, each as large as the
/// viewport, side by side from the left.
class PageScroller : public Behaviour,
                     public ILayoutController,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    /// The object whose children are the pages (the first child when not set).
    Ref<RectTransform> content;
    /// Gap between pages, local units.
    float pageSpacing = 0;
    /// Seconds the snap to a page takes.
    float snapDuration = 0.3f;
    /// Share of a page a drag must cover to move on by one page.
    float swipeThreshold = 0.15f;
    /// Page shown at start.
    int startingPage = 0;
    /// Raised with the new page whenever the current page changes.
    Event<int> OnPageChanged;

    /// Eases to page n (clamped to the pages there are).
    void ChangePage(int page);
    /// Same as ChangePage.
    void GoToScreen(int page) { ChangePage(page); }
    /// Eases to the next page.
    void NextScreen() { ChangePage(currentPage_ + 1); }
    /// Eases to the previous page.
    void PreviousScreen() { ChangePage(currentPage_ - 1); }
    /// Shows page n at once.
    void JumpToPage(int page);
    /// The page shown, or being snapped to.
    int CurrentPage() const { return currentPage_; }
    /// Number of pages.
    int PageCount() const;
    /// Whether a snap is under way.
    bool isSnapping() const { return snapping_; }
    /// Horizontal scroll offset of the content, local units (page n rests at n × page pitch).
    float scrollPosition() const { return scroll_; }
    /// Distance between the starts of two pages, local units.
    float pagePitch() const;

    /// Places the pages side by side, each as large as the viewport.
    void SetLayoutHorizontal() override;
    /// Pages stretch to the viewport's height by their anchors.
    void SetLayoutVertical() override;
    /// The content, the spacing and the scroll position.
    void AddLayoutSettings(LayoutInputs& inputs) const override;
    /// Grabs the content (a snap under way stops).
    void OnBeginDrag(PointerEventData& eventData) override;
    /// Moves the content with the pointer.
    void OnDrag(PointerEventData& eventData) override;
    /// Snaps to the nearest page, or on by one after a swipe.
    void OnEndDrag(PointerEventData& eventData) override;

    /// Shows the starting page unless a page was asked for already.
    void Start() override;
    /// Eases a snap along (unscaled time).
    void Update() override;

private:
    RectTransform* Content();
    std::vector<RectTransform*> Pages();
    void ApplyScroll();
    float MaxScroll();

    int currentPage_ = 0;
    float scroll_ = 0;
    bool snapping_ = false;
    float snapFrom_ = 0;
    float snapTo_ = 0;
    float snapTime_ = 0;
    bool dragging_ = false;
    bool pageChosen_ = false;
    float dragStartScroll_ = 0;
    int dragStartPage_ = 0;
};

} // namespace engine
