#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <utility>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class LayoutElement;
class RectMask2D;
class Shadow;

/// The components of one UI object that layout and drawing look for, in component order (torn-down
/// ones left out). Kept by the object's RectTransform and refreshed when the object's set of
/// components changes.
struct UIComponents {
    /// Every layout element, with the component that implements it.
    std::vector<std::pair<Component*, ILayoutElement*>> layoutElements;
    /// Every layout controller, with the component that implements it.
    std::vector<std::pair<Component*, ILayoutController*>> layoutControllers;
    /// Every canvas group.
    std::vector<CanvasGroup*> groups;
    /// Every graphic.
    std::vector<Graphic*> graphics;
    /// Every shadow effect.
    std::vector<Shadow*> shadows;
    /// The first LayoutElement component, if any.
    LayoutElement* layoutElement = nullptr;
    /// The first RectMask2D, if any.
    RectMask2D* mask = nullptr;
    /// The first canvas, if any.
    Canvas* canvas = nullptr;
};

/// An axis-aligned rectangle: corner (x, y) and size.
struct Rect {
    /// Left edge.
    float x = 0;
    /// Bottom edge.
    float y = 0;
    /// Width.
    float width = 0;
    /// Height.
    float height = 0;

    /// Left edge.
    float xMin() const { return x; }
    /// Bottom edge.
    float yMin() const { return y; }
    /// Right edge.
    float xMax() const { return x + width; }
    /// Top edge.
    float yMax() const { return y + height; }
    /// Size as a vector.
    Vector2 size() const { return {width, height}; }
    /// Lower-left corner.
    Vector2 min() const { return {x, y}; }
    /// Upper-right corner.
    Vector2 max() const { return {x + width, y + height}; }
    /// Centre point.
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Whether the point lies inside (edges included).
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    /// The rectangle spanned by two corners.
    static Rect MinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

/// The rectangle of a UI element, kept beside its Transform. Its placement follows the usual
/// anchor model: the anchors are fractions of the parent's rectangle, the pivot is a fraction of
/// its own; `anchoredPosition` is the pivot's offset from the anchor reference point and
/// `sizeDelta` what the size adds to the distance between the anchors. The Transform's local x/y
/// position is kept equal to anchor reference + anchoredPosition, so moving the Transform moves the
/// element (and changes anchoredPosition) and setting anchoredPosition moves the Transform. World
/// positions of UI elements are screen pixels (origin bottom-left, y up).
class RectTransform final : public Component {
public:
    /// The two directions of a rectangle.
    enum class Axis { Horizontal = 0, Vertical = 1 };

    /// The rectangle of an object, added when missing.
    static RectTransform* Of(GameObject* go);

    /// Lower-left anchor as a fraction of the parent's rectangle.
    Vector2 anchorMin() const { return anchorMin_; }
    /// Sets the lower-left anchor (the anchored position is kept).
    void SetAnchorMin(Vector2 v);
    /// Upper-right anchor as a fraction of the parent's rectangle.
    Vector2 anchorMax() const { return anchorMax_; }
    /// Sets the upper-right anchor (the anchored position is kept).
    void SetAnchorMax(Vector2 v);
    /// Sets both anchors.
    void SetAnchors(Vector2 min, Vector2 max);
    /// The pivot as a fraction of the own rectangle (0,0 lower-left, 1,1 upper-right).
    Vector2 pivot() const { return pivot_; }
    /// Sets the pivot (the anchored position is kept, so the rectangle moves around it).
    void SetPivot(Vector2 v);
    /// Size minus the distance between the anchors.
    Vector2 sizeDelta() const { return sizeDelta_; }
    /// Sets the size minus the distance between the anchors.
    void SetSizeDelta(Vector2 v);
    /// The pivot's offset from the anchor reference point (the layout due is run first).
    Vector2 anchoredPosition() const;
    /// Moves the element so that its pivot sits at this offset from the anchor reference point.
    void SetAnchoredPosition(Vector2 v);
    /// Offset of the lower-left corner from the lower-left anchor.
    Vector2 offsetMin() const;
    /// Sets the lower-left corner's offset from the lower-left anchor (the upper-right corner stays).
    void SetOffsetMin(Vector2 v);
    /// Offset of the upper-right corner from the upper-right anchor.
    Vector2 offsetMax() const;
    /// Sets the upper-right corner's offset from the upper-right anchor (the lower-left corner stays).
    void SetOffsetMax(Vector2 v);
    /// Stretches the element over its parent with the given margins (left, bottom, right, top).
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// The rectangle in local space, relative to the pivot (the layout due is run first).
    Rect rect() const;
    /// Resizes along one axis to the given size, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// The four corners in screen pixels: lower-left, upper-left, upper-right, lower-right (the layout
    /// due is run first, as for every read of the placement below).
    void GetWorldCorners(Vector3 corners[4]) const;
    /// The smallest screen-aligned rectangle around the element, in screen pixels.
    Rect screenRect() const;
    /// A screen point in this element's local space (relative to its pivot).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    /// Whether a screen point lies on the element.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// The parent's rectangle component (nullptr at the top of the UI).
    RectTransform* parentRect() const;
    /// Writes the Transform's local position from the anchors (the UI system calls it every frame).
    void SyncTransform();
    /// Extra scale that only shows (button press feedback); not part of the Transform.
    Vector2 visualScale{1, 1};
    /// The UI components of this object (kept up to date with the object's components).
    const UIComponents& uiComponents() const;
    /// The rectangles of the Transform's children, in child order (nullptr for a child without
    /// one); kept up to date with the children and their components.
    const std::vector<RectTransform*>& childRects() const;

private:
    friend class Canvas;
    friend class UISystem;
    Rect ComputeRect() const;
    void EnsureInit() const;
    void PullTransform() const;
    Vector2 AnchorReference() const;
    Vector2 ParentSize() const;
    void MoveTransformTo(Vector2 local);
    // Called after a change of the anchors, pivot, size or canvas-root flag of any rectangle.
    static void TouchShape() { ++shapeClock_; }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    bool isCanvasRoot_ = false;

    mutable bool initialised_ = false;
    mutable Vector2 anchoredPosition_{0, 0};
    mutable Vector2 lastReference_{0, 0};
    mutable Vector2 lastWritten_{0, 0};
    mutable unsigned long long seenVersion_ = 0;
    mutable const Component* lastParent_ = nullptr;

    // The rectangle depends on the rectangles up the hierarchy: it is kept until any rectangle's
    // shape, any Transform's placement or parent, or any object's components change.
    struct RectKey {
        unsigned long long shape = 0, transforms = 0, components = 0;
        bool operator==(const RectKey&) const = default;
    };
    static inline unsigned long long shapeClock_ = 1;
    mutable RectKey rectKey_;
    mutable Rect rect_;

    mutable UIComponents uiComponents_;
    mutable unsigned long long uiComponentsVersion_ = 0;
    mutable const Transform* parentRectOf_ = nullptr;
    mutable unsigned long long parentRectVersion_ = 0;
    mutable RectTransform* parentRect_ = nullptr;
    mutable std::vector<std::pair<const Transform*, unsigned long long>> childKeys_;
    mutable std::vector<RectTransform*> childRects_;
};

} // namespace engine
