/*
 * Keeps a UI element's anchored position and its Transform's local position in step, whichever of
 * the two was changed. PullTransform takes over outside moves by comparing the Transform with what
 * was last written, and SyncTransform then writes anchor reference plus anchored position back.
 * Setters that affect placement pull first, change their field and sync last. Sizes are worked out
 * up the parent chain by ComputeRect and cached under counters shared by all rectangles. The
 * public reads of position and rectangle run the pending layout first, while the private helpers
 * use ComputeRect without doing so.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform* RectTransform::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    if (!p) return nullptr;
    // Versions are never shared between objects, so a parent at a reused address is noticed.
    const unsigned long long version = p->gameObject()->componentsVersion();
    // A parent without a RectTransform is remembered as null too, until its component version
    // changes.
    if (p != parentRectOf_ || version != parentRectVersion_) {
        parentRectOf_ = p;
        parentRectVersion_ = version;
        parentRect_ = p->gameObject()->GetComponent<RectTransform>();
    }
    return parentRect_;
}

Vector2 RectTransform::ParentSize() const {
    // A canvas root has no parent size to take a share of, so its size is sizeDelta_ alone.
    if (isCanvasRoot_) return {0, 0};
    const RectTransform* p = parentRect();
    return p ? p->ComputeRect().size() : Vector2(0, 0);
}

Vector2 RectTransform::AnchorReference() const {
    if (isCanvasRoot_) return {0, 0};
    const RectTransform* p = parentRect();
    if (!p) return {0, 0};
    const Rect pr = p->ComputeRect();
    const Vector2 lo = pr.min() + anchorMin_ * pr.size();
    const Vector2 hi = pr.min() + anchorMax_ * pr.size();
    // The pivot picks the point between the two anchors. For a parent spanning x -100 to 100,
    // anchors 0 and 1 with pivot 0.25 give -100 + 200 * 0.25 = -50.
    return lo + (hi - lo) * pivot_;
}

void RectTransform::EnsureInit() const {
    if (initialised_ || !transform()) return;
    initialised_ = true;
    const Vector3 lp = transform()->localPosition();
    lastParent_ = transform()->parent();
    lastReference_ = AnchorReference();
    lastWritten_ = {lp.x, lp.y};
    // The first sync adopts the position the Transform already has, so the element does not jump.
    anchoredPosition_ = lastWritten_ - lastReference_;
    seenVersion_ = transform()->version();
}

// Notices that game code moved or re-parented the Transform since the last sync.
void RectTransform::PullTransform() const {
    EnsureInit();
    if (!transform() || isCanvasRoot_) return;
    Transform* t = transform();
    if (t->version() == seenVersion_ && t->parent() == lastParent_) return;
    const Vector3 lp = t->localPosition();
    const Vector2 local{lp.x, lp.y};
    if (t->parent() != lastParent_) {
        // Re-parented: the local position was kept (anchored position stays) or recomputed to keep
        // the world position (the anchored position follows it in the new parent).
        lastParent_ = t->parent();
        lastReference_ = AnchorReference();
        // An unchanged local position keeps the old offset, and the next SyncTransform moves the
        // Transform to suit the new parent.
        if (local != lastWritten_) anchoredPosition_ = local - lastReference_;
    } else if (local != lastWritten_) {
        // Measured from the reference of the last sync, so a parent resized since then is not
        // mistaken for a move. With reference 50 and last written 60, a Transform now at 75 gives
        // an offset of 25.
        anchoredPosition_ = local - lastReference_;
    }
    lastWritten_ = local;
    seenVersion_ = t->version();
}

void RectTransform::MoveTransformTo(Vector2 local) {
    Transform* t = transform();
    if (!t) return;
    const Vector3 lp = t->localPosition();
    if (lp.x != local.x || lp.y != local.y) t->SetLocalPosition({local.x, local.y, lp.z});
    lastWritten_ = local;
    // Read after the write, so that the next PullTransform does not take this change for an
    // outside move.
    seenVersion_ = t->version();
    lastParent_ = t->parent();
}

void RectTransform::SyncTransform() {
    PullTransform();
    if (!transform() || isCanvasRoot_) return;
    lastReference_ = AnchorReference();
    MoveTransformTo(lastReference_ + anchoredPosition_);
}

Vector2 RectTransform::anchoredPosition() const {
    UISystem::FlushLayout();
    PullTransform();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Has to come before the assignment: otherwise the pull inside SyncTransform could find an
    // outside move and overwrite v with it.
    PullTransform();
    anchoredPosition_ = v;
    SyncTransform();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Settles first use or a new parent against the old anchors; with the new ones the offset
    // would be derived from the wrong reference point.
    PullTransform();
    anchorMin_ = v;
    TouchShape();
    SyncTransform();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    PullTransform();
    anchorMax_ = v;
    TouchShape();
    SyncTransform();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    PullTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    TouchShape();
    SyncTransform();
}

void RectTransform::SetPivot(Vector2 v) {
    PullTransform();
    pivot_ = v;
    TouchShape();
    SyncTransform();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    // No sync is needed, because an element's own size does not enter its anchor reference. Its
    // children's references do depend on it and are refreshed when they sync.
    TouchShape();
}

Vector2 RectTransform::offsetMin() const {
    // With x position 10, size delta 100 and pivot 0.5, the left offset is -40 and the right
    // offset 60.
    return anchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    SetSizeDelta(sizeDelta_ - offset);
    // Shifts the pivot by the share that keeps the opposite corner still. Raising the left offset
    // from -40 to -20 at pivot 0.5 shrinks the size delta from 100 to 80 and moves the position
    // from 10 to 20, so the right offset remains 60.
    SetAnchoredPosition(anchoredPosition() + offset * (Vector2(1, 1) - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchoredPosition() + offset * pivot_);
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin({left, bottom});
    // Offsets grow to the right and upwards, so inward margins on these two sides are negative.
    SetOffsetMax({-right, -top});
}

Rect RectTransform::rect() const {
    UISystem::FlushLayout();
    return ComputeRect();
}

Rect RectTransform::ComputeRect() const {
    // A new rectKey_ holds zeros while shapeClock_ starts at 1, so the first call always computes.
    const RectKey key{shapeClock_, Transform::lastVersion(), GameObject::lastComponentsVersion()};
    if (key == rectKey_) return rect_;
    // Anchors 0 and 1 in a parent 400 wide with size delta -20 give 380, and pivot 0.5 then puts
    // the left edge at -190.
    const Vector2 size = (anchorMax_ - anchorMin_) * ParentSize() + sizeDelta_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rectKey_ = key;
    return rect_;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 parent = ParentSize();
    Vector2 d = sizeDelta_;
    // For size 150 in a parent of 400 with anchors 0.25 and 0.75, the anchors already span 200, so
    // the delta becomes -50.
    d[i] = size - parent[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(d);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect(); // runs the layout due
    const glm::mat4 m = transform()->localToWorldMatrix();
    const Vector2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i)
        corners[i] = Vector3(m * glm::vec4(local[i], 0.0f, 1.0f));
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 lo{c[0].x, c[0].y};
    Vector2 hi = lo;
    for (const auto& p : c) {
        lo = glm::min(lo, Vector2(p.x, p.y));
        hi = glm::max(hi, Vector2(p.x, p.y));
    }
    return Rect::MinMax(lo, hi);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    UISystem::FlushLayout();
    const glm::mat4 inv = glm::inverse(transform()->localToWorldMatrix());
    // The point is taken at world z 0, and the z of the result is dropped.
    const glm::vec4 p = inv * glm::vec4(screenPoint, 0.0f, 1.0f);
    return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // Testing in local space makes a rotated element answer for its own shape, not for its
    // screenRect().
    return rect().Contains(ScreenToLocal(screenPoint));
}

} // namespace engine
