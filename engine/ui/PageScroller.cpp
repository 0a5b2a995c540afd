/*
 * Holds a row of pages in place through one number, scroll_, which dragging, snapping, jumping and
 * layout change and ApplyScroll turns into the content's x position of -scroll_. A release picks a
 * page and hands it to ChangePage, which sets up a snap that Update then carries out frame by
 * frame. While neither a drag nor a snap is under way, layout derives scroll_ again from
 * currentPage_, so a resized viewport still shows the same page.
 */
#include "engine/ui/PageScroller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform* PageScroller::Content() {
    // The first child found is stored in the public field, so later calls reuse it instead of
    // looking it up again.
    if (!content && transform()->childCount() > 0)
        content = RectTransform::Of(transform()->GetChild(0)->gameObject());
    return content.get();
}

std::vector<RectTransform*> PageScroller::Pages() {
    std::vector<RectTransform*> pages;
    RectTransform* c = Content();
    if (!c) return pages;
    for (Transform* child : c->transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        // Skipped children take no page number, so hiding a page shifts the index of those after
        // it.
        if (auto* le = go->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        pages.push_back(RectTransform::Of(go));
    }
    return pages;
}

int PageScroller::PageCount() const {
    return static_cast<int>(const_cast<PageScroller*>(this)->Pages().size());
}

float PageScroller::pagePitch() const {
    return RectTransform::Of(gameObject())->rect().width + pageSpacing;
}

float PageScroller::MaxScroll() {
    // With no pages the product is negative or zero, and the outer max makes it 0.
    return std::max(0.0f, static_cast<float>(PageCount() - 1) * pagePitch());
}

void PageScroller::ApplyScroll() {
    RectTransform* c = Content();
    if (!c) return;
    const Vector2 ap = c->anchoredPosition();
    if (ap.x != -scroll_) c->SetAnchoredPosition({-scroll_, ap.y});
}

void PageScroller::SetLayoutHorizontal() {
    RectTransform* c = Content();
    if (!c) return;
    const float width = RectTransform::Of(gameObject())->rect().width;
    const auto pages = Pages();
    const float n = static_cast<float>(pages.size());
    c->SetAnchors({0, 0}, {0, 1});
    c->SetPivot({0, 0.5f});
    // Three pages of width 400 with spacing 20 give 1240. The inner max keeps zero pages from
    // subtracting a gap.
    c->SetSizeDelta({std::max(0.0f, n * width + std::max(0.0f, n - 1) * pageSpacing), 0});
    for (size_t i = 0; i < pages.size(); ++i) {
        RectTransform* p = pages[i];
        p->SetAnchors({0, 0}, {0, 1});
        p->SetPivot({0.5f, 0.5f});
        p->SetSizeDelta({width, 0});
        // The pivot is the page's centre, hence the half width: the same three pages sit at 200,
        // 620 and 1040.
        p->SetAnchoredPosition({static_cast<float>(i) * (width + pageSpacing) + width * 0.5f, 0});
    }
    // A drag or snap owns scroll_ while it runs; resetting it here would pull the content away
    // from the pointer or the easing.
    if (!dragging_ && !snapping_)
        scroll_ =
            static_cast<float>(std::clamp(currentPage_, 0, std::max(0, static_cast<int>(pages.size()) - 1))) *
            pagePitch();
    ApplyScroll();
}

void PageScroller::SetLayoutVertical() {}

void PageScroller::AddLayoutSettings(LayoutInputs& inputs) const {
    inputs.Add(static_cast<const void*>(content.get()));
    inputs.Add(pageSpacing);
    inputs.Add(scroll_);
    // The page and both flags count as inputs because SetLayoutHorizontal chooses scroll_ from
    // them.
    inputs.Add(currentPage_);
    inputs.Add(dragging_);
    inputs.Add(snapping_);
}

void PageScroller::ChangePage(int page) {
    const int count = PageCount();
    if (count == 0) return;
    // Set only once pages exist, so a request made while there are none does not keep Start from
    // showing startingPage.
    pageChosen_ = true;
    page = std::clamp(page, 0, count - 1);
    snapFrom_ = scroll_;
    snapTo_ = static_cast<float>(page) * pagePitch();
    snapTime_ = 0;
    // Update divides by snapDuration, so a duration of zero or less places the page at once
    // instead of starting a snap.
    snapping_ = std::abs(snapTo_ - snapFrom_) > 1e-3f && snapDuration > 0;
    if (!snapping_) {
        scroll_ = snapTo_;
        ApplyScroll();
    }
    if (page != currentPage_) {
        // Stored before the event so that handlers reading CurrentPage() get the new page. The
        // event comes as the snap begins, not when it ends.
        currentPage_ = page;
        OnPageChanged.Raise(page);
    }
}

void PageScroller::JumpToPage(int page) {
    const int count = PageCount();
    if (count == 0) return;
    pageChosen_ = true;
    page = std::clamp(page, 0, count - 1);
    snapping_ = false;
    scroll_ = static_cast<float>(page) * pagePitch();
    ApplyScroll();
    if (page != currentPage_) {
        currentPage_ = page;
        OnPageChanged.Raise(page);
    }
}

void PageScroller::OnBeginDrag(PointerEventData& /*eventData*/) {
    dragging_ = true;
    snapping_ = false;
    dragStartScroll_ = scroll_;
    dragStartPage_ = currentPage_;
}

void PageScroller::OnDrag(PointerEventData& eventData) {
    if (!dragging_) return;
    const float pixelsPerUnit = std::max(1e-4f, std::abs(transform()->lossyScale().x));
    // Pointer movement is in pixels: at scale 2, a move of 30 to the left adds 15 units to
    // scroll_.
    float delta = -eventData.delta.x / pixelsPerUnit;
    // Past either end the content follows at half speed.
    if ((scroll_ < 0 && delta < 0) || (scroll_ > MaxScroll() && delta > 0)) delta *= 0.5f;
    scroll_ += delta;
    ApplyScroll();
}

void PageScroller::OnEndDrag(PointerEventData& /*eventData*/) {
    if (!dragging_) return;
    dragging_ = false;
    const float pitch = std::max(1e-3f, pagePitch());
    const int count = PageCount();
    int target = std::clamp(static_cast<int>(std::lround(scroll_ / pitch)), 0, std::max(0, count - 1));
    const float moved = scroll_ - dragStartScroll_;
    // Only a drag whose nearest page is still the starting one gets the extra step. With width
    // 400, no spacing and threshold 0.15, moving from 400 to 470 rounds to page 1, but 70 exceeds
    // 60, so page 2 is chosen. ChangePage clamps a step past either end.
    if (target == dragStartPage_ &&
        std::abs(moved) > swipeThreshold * RectTransform::Of(gameObject())->rect().width)
        target = dragStartPage_ + (moved > 0 ? 1 : -1);
    ChangePage(target);
}

void PageScroller::Start() {
    // A page asked for before the first frame (by a navigation bar starting first) wins.
    if (!pageChosen_) JumpToPage(startingPage);
}

void PageScroller::Update() {
    if (!snapping_) return;
    snapTime_ += Time::unscaledDeltaTime();
    const float t = std::clamp(snapTime_ / snapDuration, 0.0f, 1.0f);
    // Cubic ease-out: halfway through the time, 1 - 0.125 = 0.875 of the distance is covered.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    scroll_ = snapFrom_ + (snapTo_ - snapFrom_) * eased;
    if (t >= 1.0f) {
        scroll_ = snapTo_;
        snapping_ = false;
    }
    ApplyScroll();
}

} // namespace engine
