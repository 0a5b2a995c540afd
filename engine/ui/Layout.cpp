/*
 * Computes and applies the sizes and positions of a tree of UI objects. For each axis, sizes are
 * first gathered from the leaves up and then handed out from the root down; the width is finished
 * for the whole tree before any height is gathered, so heights may depend on widths. Layout groups
 * keep their child list and totals between these steps, which makes the order of calls matter: the
 * horizontal gathering step fills the list that the other three use. A last walk over the tree
 * syncs the transforms with the new rectangles.
 */
#include "engine/ui/Layout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

bool Live(const Component* c) {
    return c->enabled() && c->gameObject()->activeInHierarchy();
}

enum class Property { Min, Preferred, Flexible };

float Get(const ILayoutElement& e, Property p, int axis) {
    switch (p) {
    case Property::Min:
        return axis == 0 ? e.minWidth() : e.minHeight();
    case Property::Preferred:
        return axis == 0 ? e.preferredWidth() : e.preferredHeight();
    case Property::Flexible:
        break;
    }
    return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
}

// Picks one answer from all live layout elements of a rectangle: the highest priority wins, and
// equal priorities take the larger value. With 100 at priority 0 and 80 at priority 1 the result
// is 80. If no element has an opinion, def comes back.
float LayoutProperty(const RectTransform* rect, Property property, int axis, float def) {
    if (!rect) return def;
    float value = def;
    int bestPriority = -1000000;
    bool found = false;
    const auto& elements = rect->uiComponents().layoutElements;
    for (size_t i = 0; i < elements.size(); ++i) {
        const auto [c, e] = elements[i];
        if (!Live(c)) continue;
        const float v = Get(*e, property, axis);
        // A negative value means no opinion and is dropped before priorities are compared, so an
        // element that sets only its width does not hide another one's height.
        if (v < 0) continue;
        const int p = e->layoutPriority();
        if (!found || p > bestPriority) {
            value = v;
            bestPriority = p;
            found = true;
        } else if (p == bestPriority && v > value) {
            value = v;
        }
    }
    return value;
}

// Every live layout element / controller of one object (objects without a rectangle).
template <typename T> std::vector<T*> LiveOn(GameObject* go) {
    // Control also falls back on this for a rectangle with more controllers than its fixed arrays
    // hold.
    std::vector<T*> out;
    for (Component* c : go->AllComponents())
        if (auto* t = dynamic_cast<T*>(c); t && Live(c)) out.push_back(t);
    return out;
}

// Visits children before the object's own elements, because a group sums up sizes its children
// must already have worked out. An inactive object ends the walk for its whole subtree.
void CalculateInputs(Transform* t, RectTransform* rt, int axis) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    auto calculate = [axis](ILayoutElement* e) {
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    };
    if (rt) {
        // The two lists are read in step, rects[i] being taken as the rectangle of children[i];
        // the loop stops at the shorter one.
        const std::vector<RectTransform*>& rects = rt->childRects();
        const std::vector<Transform*>& children = t->children();
        for (size_t i = 0; i < children.size() && i < rects.size(); ++i)
            CalculateInputs(children[i], rects[i], axis);
        const auto& elements = rt->uiComponents().layoutElements;
        for (size_t i = 0; i < elements.size(); ++i)
            if (Live(elements[i].first)) calculate(elements[i].second);
        return;
    }
    for (Transform* child : t->children())
        CalculateInputs(child, child->gameObject()->GetComponent<RectTransform>(), axis);
    for (ILayoutElement* e : LiveOn<ILayoutElement>(go))
        calculate(e);
}

// The reverse order of CalculateInputs: the object's own controllers run before its children are
// visited, so a nested group already has its final size on this axis when it divides it up.
void Control(Transform* t, RectTransform* rt, int axis) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    auto control = [axis](ILayoutController* c) {
        if (axis == 0)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    };
    bool done = false;
    if (rt) {
        // Controllers that drive their own rectangle first, then the others, each in component order.
        const auto& controllers = rt->uiComponents().layoutControllers;
        // Which controllers are live, and which drive themselves, is settled before any of them
        // runs, so a change made by one does not alter the selection halfway. Up to 16 controllers
        // need no heap allocation; more leave done false and take the path below.
        bool live[16];
        bool selfFirst[16];
        const size_t n = controllers.size();
        if (n <= std::size(live)) {
            for (size_t i = 0; i < n; ++i)
                live[i] = Live(controllers[i].first);
            for (size_t i = 0; i < n; ++i)
                selfFirst[i] = live[i] && controllers[i].second->drivesSelf();
            // Self-driving controllers such as ContentSizeFitter set the object's size first, so
            // that a group on the same object then places its children in the new size. The list's
            // size is checked again on each turn in case a controller's call changes it.
            for (size_t i = 0; i < n && i < controllers.size(); ++i)
                if (selfFirst[i]) control(controllers[i].second);
            for (size_t i = 0; i < n && i < controllers.size(); ++i)
                if (live[i] && !selfFirst[i]) control(controllers[i].second);
            done = true;
        }
    }
    if (!done) {
        auto controllers = LiveOn<ILayoutController>(go);
        // The stable form keeps component order within both halves, matching the path above.
        std::stable_partition(controllers.begin(), controllers.end(),
                              [](ILayoutController* c) { return c->drivesSelf(); });
        for (ILayoutController* c : controllers)
            control(c);
    }
    if (rt) {
        const std::vector<RectTransform*>& rects = rt->childRects();
        const std::vector<Transform*>& children = t->children();
        for (size_t i = 0; i < children.size() && i < rects.size(); ++i)
            Control(children[i], rects[i], axis);
        return;
    }
    for (Transform* child : t->children())
        Control(child, child->gameObject()->GetComponent<RectTransform>(), axis);
}

// Syncs a parent before its children. An object without a rectangle has nothing to sync itself,
// but its children are still visited.
void Sync(Transform* t, RectTransform* rt) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (!rt) {
        for (Transform* child : t->children())
            Sync(child, child->gameObject()->GetComponent<RectTransform>());
        return;
    }
    rt->SyncTransform();
    const std::vector<RectTransform*>& rects = rt->childRects();
    const std::vector<Transform*>& children = t->children();
    for (size_t i = 0; i < children.size() && i < rects.size(); ++i)
        Sync(children[i], rects[i]);
}

} // namespace

// ---- LayoutUtility ---------------------------------------------------------------------------

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return LayoutProperty(rect, Property::Min, axis, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // Minimum and preferred size may come from different elements, so they can contradict each
    // other: a minimum of 50 and a preferred size of 30 give 50.
    const float pref = LayoutProperty(rect, Property::Preferred, axis, 0);
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return LayoutProperty(rect, Property::Flexible, axis, 0);
}

// ---- LayoutGroup -----------------------------------------------------------------------------

void LayoutGroup::CollectChildren() {
    // The list holds plain pointers and is rebuilt only here, so it stays in use until the next
    // horizontal gathering step.
    children_.clear();
    const RectTransform* own = gameObject()->GetComponent<RectTransform>();
    const std::vector<Transform*>& children = transform()->children();
    const std::vector<RectTransform*>* rects = own ? &own->childRects() : nullptr;
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* go = children[i]->gameObject();
        if (!go->activeInHierarchy()) continue;
        auto* rt = rects && i < rects->size() ? (*rects)[i] : go->GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement loses its say, so its ignoreLayout flag no longer keeps the
        // child out.
        if (auto* le = rt->uiComponents().layoutElement; le && le->enabled() && le->ignoreLayout) continue;
        children_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Reads the enum as rows of three, left to right and top to bottom. Value 5 gives 5 % 3 = 2,
    // so 1.0 horizontally, and 5 / 3 = 1, so 0.5 vertically. Reordering the enum would break this.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    // With a width of 200, padding of 10 on each side, content of 100 and centred alignment, 120
    // is required, 80 is left over and the start is 10 + 40 = 50. Content that is too large makes
    // the surplus negative, so centred or end-aligned content spills over the start edge.
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = RectTransform::Of(gameObject())->rect().size()[axis];
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale) {
    // Both anchors go to the parent's top-left corner, so sizeDelta is the child's actual size and
    // anchoredPosition is the distance from that corner to the pivot.
    child->SetAnchors({0, 1}, {0, 1});
    Vector2 sd = child->sizeDelta();
    // A negative size means the child keeps the size it has; callers pass -1 for children they
    // only position.
    if (size >= 0) sd[axis] = size;
    child->SetSizeDelta(sd);
    const float s = sd[axis];
    Vector2 ap = child->anchoredPosition();
    const Vector2 pivot = child->pivot();
    // Positions count downwards from the top while y points up, hence the signs. At pos 20, a
    // height of 40 with pivot 0.5 and scale 1 gives y = -20 - 20 = -40. The scale affects the
    // distance to the pivot but not the stored size.
    ap[axis] = axis == 0 ? pos + s * pivot.x * scale : -pos - s * (1.0f - pivot.y) * scale;
    child->SetAnchoredPosition(ap);
}

// ---- Horizontal and vertical groups ----------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled counts with its current size as both minimum and
    // preferred, so it is neither squeezed nor stretched.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion grants at least one share of the spare space, while a child that asks for
    // more keeps its larger share.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True when the axis runs across the stacking direction: widths in a vertical group, heights
    // in a horizontal one.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : children_) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? child->transform()->localScale()[axis] : 1.0f;
        min *= scale;
        preferred *= scale;
        flexible *= scale;
        // Across the stacking direction the largest child decides; along it the children add up.
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after every child, one too many. Three children of 50 with a spacing of
    // 10 come to 180, then 170. An empty group has no gap to take back and keeps just its padding.
    if (!alongOtherAxis && !children_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = RectTransform::Of(gameObject())->rect().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    // Reverses a copy, because children_ is used again for the other axis and reversing it in
    // place would flip the order each time.
    std::vector<RectTransform*> order = children_;
    if (reverseArrangement) std::reverse(order.begin(), order.end());

    if (alongOtherAxis) {
        const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : order) {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? child->transform()->localScale()[axis] : 1.0f;
            // A flexible child takes all the inner space, others stop at their preferred size, and
            // none goes below its minimum even if it then overflows. With 100 inside, a minimum of
            // 20 and a preferred size of 60, the result is 60, or 100 when flexible. Taking the
            // maximum with min keeps the upper bound from falling under the lower one, which
            // std::clamp requires.
            const float required =
                std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned within its cell: a width of 40 in a cell
                // of 100, centred, is moved by 30.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, -1, scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // Nobody wants the spare space, so the children are aligned as one block. The totals
        // include the padding and GetStartOffset adds it again, so it is taken off here. Otherwise
        // the surplus is split by shares: 300 available, 200 preferred and 2 shares give 50 per
        // share.
        if (totalFlexible_[axis] == 0)
            pos = GetStartOffset(axis, totalPreferred_[axis] -
                                           (axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (totalFlexible_[axis] > 0)
            itemFlexibleMultiplier = surplus / totalFlexible_[axis];
    }
    // Shows how far the group has got from its minimum to its preferred size. With totals of 100
    // and 200 and a size of 150 it is 0.5, so a child with minimum 20 and preferred 60 gets 40.
    // Equal totals skip the division by zero and leave the value at 0.
    float minMaxLerp = 0;
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp =
            std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (RectTransform* child : order) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? child->transform()->localScale()[axis] : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell, -1, scale);
        }
        // The stored size is unscaled, so the step to the next child applies the scale itself.
        pos += childSize * scale + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    CalcAlongAxis(0, false);
}
// Uses the children gathered by the horizontal step, which has to run first in each pass.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

// Widths lie across a vertical stack, so the group becomes as wide as its widest child plus
// padding, not the sum.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// ---- ContentSizeFitter -----------------------------------------------------------------------

namespace {
// Reads the sizes that the object's own elements worked out earlier in the same axis pass, so the
// gathering step must come before it. An unconstrained axis is left untouched.
void Fit(ContentSizeFitter& f, int axis) {
    const ContentSizeFitter::FitMode mode = axis == 0 ? f.horizontalFit : f.verticalFit;
    if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
    RectTransform* rt = RectTransform::Of(f.gameObject());
    const float size = mode == ContentSizeFitter::FitMode::MinSize
                           ? LayoutUtility::GetMinSize(rt, axis)
                           : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}
} // namespace

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(*this, 0);
}
void ContentSizeFitter::SetLayoutVertical() {
    Fit(*this, 1);
}

// ---- LayoutRebuilder -------------------------------------------------------------------------

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    Transform* t = root->transform();
    RectTransform* rt = root->gameObject()->GetComponent<RectTransform>();
    // Both steps cover the whole subtree for one axis before the next begins; gathering both axes
    // first would work out heights from outdated widths.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(t, rt, axis);
        Control(t, rt, axis);
    }
    // Comes after both axes, so each transform is synced once, with its final rectangle.
    Sync(t, rt);
}

// The argument is not used: the request marks the layout as a whole, not one subtree.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* /*root*/) {
    UISystem::MarkLayoutDirty();
}

// ---- Settings the UI system watches ----------------------------------------------------------

void LayoutGroup::AddLayoutSettings(LayoutInputs& inputs) const {
    // Reports the values the placement depends on. A setting added to a group has to be added here
    // as well, or a change to it goes unreported.
    inputs.Add(padding.left);
    inputs.Add(padding.right);
    inputs.Add(padding.top);
    inputs.Add(padding.bottom);
    inputs.Add(static_cast<int>(childAlignment));
}

void HorizontalOrVerticalLayoutGroup::AddLayoutSettings(LayoutInputs& inputs) const {
    // The base class's settings go in first, so padding and alignment are covered too.
    LayoutGroup::AddLayoutSettings(inputs);
    inputs.Add(spacing);
    for (bool b : {childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight,
                   childScaleWidth, childScaleHeight, reverseArrangement})
        inputs.Add(b);
}

void ContentSizeFitter::AddLayoutSettings(LayoutInputs& inputs) const {
    inputs.Add(static_cast<int>(horizontalFit));
    inputs.Add(static_cast<int>(verticalFit));
}

} // namespace engine
