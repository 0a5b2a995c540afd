#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

class Canvas;

/// One corner of UI geometry in the element's local space (relative to its pivot).
struct UIVertex {
    /// Position in local units.
    Vector2 position;
    /// Texture coordinates (0,0 top-left of the texture).
    Vector2 uv;
    /// Colour multiplied with the texture (and with the element's colour).
    Color color{1, 1, 1, 1};
};

/// The triangles of one UI element, grouped by texture (three vertices per triangle).
class UIMesh {
public:
    /// Triangles sharing one texture.
    struct Part {
        std::shared_ptr<Texture> texture;
        std::vector<UIVertex> vertices;
    };
    /// The parts in drawing order.
    std::vector<Part> parts;

    /// Adds a triangle.
    void AddTriangle(const std::shared_ptr<Texture>& texture, const UIVertex& a, const UIVertex& b,
                     const UIVertex& c);
    /// Adds a quad from four corners given in order round the edge.
    void AddQuad(const std::shared_ptr<Texture>& texture, const UIVertex& a, const UIVertex& b,
                 const UIVertex& c, const UIVertex& d);
    /// Number of triangles.
    size_t TriangleCount() const;
    /// Forgets everything.
    void Clear() { parts.clear(); }
};

/// What a layout pass depends on, gathered value by value so that the UI system can tell whether
/// anything changed since the layout last ran (and skip it when nothing did).
class LayoutInputs {
public:
    void Add(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        values.push_back(bits);
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(bool v) { values.push_back(v ? 1u : 0u); }
    void Add(int v) { values.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void Add(unsigned long long v) { values.push_back(v); }
    void Add(const void* p) { values.push_back(reinterpret_cast<std::uintptr_t>(p)); }
    /// The values in the order they were added.
    std::vector<std::uint64_t> values;
};

/// Something that takes part in automatic layout: its minimum, preferred and flexible sizes.
/// A negative value means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Works out the horizontal sizes (called children first during a layout pass).
    virtual void CalculateLayoutInputHorizontal() {}
    /// Works out the vertical sizes (called children first, after the widths are set).
    virtual void CalculateLayoutInputVertical() {}
    /// Smallest width.
    virtual float minWidth() const { return -1; }
    /// Width it would like.
    virtual float preferredWidth() const { return -1; }
    /// Share of spare width it takes.
    virtual float flexibleWidth() const { return -1; }
    /// Smallest height.
    virtual float minHeight() const { return -1; }
    /// Height it would like.
    virtual float preferredHeight() const { return -1; }
    /// Share of spare height it takes.
    virtual float flexibleHeight() const { return -1; }
    /// Among several elements on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

/// Something that sizes or places rectangles during a layout pass (layout groups, size fitters).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    /// Sets widths and x positions (called parents first).
    virtual void SetLayoutHorizontal() = 0;
    /// Sets heights and y positions (called parents first, after every width).
    virtual void SetLayoutVertical() = 0;
    /// Whether it drives its own rectangle (such controllers run before those driving children).
    virtual bool drivesSelf() const { return false; }
    /// Adds every setting that changes where it puts rectangles (fields included): the layout runs
    /// again only when the inputs it gathered changed. Call LayoutRebuilder::MarkLayoutForRebuild
    /// after changing anything else it reads.
    virtual void AddLayoutSettings(LayoutInputs& /*inputs*/) const {}
    /// Whether where it puts its children depends on their scale.
    virtual bool readsChildScale() const { return false; }
};

/// A visible UI element: a colour, whether the pointer can hit it, and its geometry.
class Graphic : public Component {
public:
    /// Colour multiplied into the geometry.
    Color color{1, 1, 1, 1};
    /// Whether the pointer can hit this element (and so reach the handlers above it).
    bool raycastTarget = true;

    /// The element's rectangle (added when missing).
    RectTransform* rectTransform() const;
    /// The nearest canvas above the element.
    Canvas* canvas() const;
    /// Builds the geometry in local space; pixelScale is screen pixels per local unit.
    virtual void PopulateMesh(UIMesh& mesh, float pixelScale) = 0;
    /// Whether a local point hits the element (the rectangle by default).
    virtual bool HitTest(Vector2 localPoint) const;

    /// Tint applied on top of `color` by a button's state (not part of `color`).
    Color stateTint() const { return stateTint_; }
    /// Sets the state tint.
    void SetStateTint(const Color& c) { stateTint_ = c; }

private:
    Color stateTint_{1, 1, 1, 1};
};

/// Draws the element's geometry once more, offset and tinted, beneath it (a drop shadow).
class Shadow : public Component {
public:
    /// Colour of the shadow.
    Color effectColor{0, 0, 0, 0.45f};
    /// Offset in local units (x right, y up).
    Vector2 effectDistance{3, -4};
    /// Multiply the shadow by the element's own alpha.
    bool useGraphicAlpha = true;
    /// Offsets at which copies are drawn.
    virtual std::vector<Vector2> Offsets() const { return {effectDistance}; }
};

/// Draws the element's geometry four times round it (a text outline).
class Outline : public Shadow {
public:
    /// A thin outline by default.
    Outline() { effectDistance = {2, -2}; }
    /// The four diagonal offsets.
    std::vector<Vector2> Offsets() const override {
        return {{effectDistance.x, effectDistance.y},
                {effectDistance.x, -effectDistance.y},
                {-effectDistance.x, effectDistance.y},
                {-effectDistance.x, -effectDistance.y}};
    }
};

} // namespace engine
