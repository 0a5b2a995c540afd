#pragma once

#include "engine/core/Runtime.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Canvas;
class Graphic;

/// Clips a UI subtree to its rectangle (axis-aligned on screen): what lies outside is neither drawn
/// nor hit by the pointer. Scroll views and page scrollers use it.
class RectMask2D : public Component {};

/// What holds for a graphic at the point of the hierarchy where it is drawn.
struct UINodeState {
    /// Local space to screen pixels.
    glm::mat4 matrix{1.0f};
    /// Product of the CanvasGroup alphas above (and on) the object.
    float alpha = 1.0f;
    /// No CanvasGroup above blocks the pointer.
    bool blocksRaycasts = true;
    /// No CanvasGroup above makes controls inert.
    bool interactable = true;
    /// Whether `clip` applies.
    bool clipped = false;
    /// Screen rectangle everything is clipped to (RectMask2D).
    Rect clip;
    /// The canvas layer being drawn.
    Canvas* layer = nullptr;
};

/// The UI's frame hooks: lays canvases out, sends pointer events (frame step 1) and fills the 2-D
/// draw list the renderer draws over the scene (after the timed sequences, before LateUpdate).
/// It joins the engine by itself when the first canvas wakes.
///
/// The layout of a frame is due after the frame's updates, and runs lazily: before the first read of
/// a rectangle (RectTransform::rect and the placement reads), before pointer events and before the
/// draw list is filled. It runs only when something it depends on changed since it last ran: the
/// screen size, a canvas, an object's children, order, active flag, components, local x/y position
/// (moved by game code, an animation or a tween), scale under a group that scales its children (a
/// root canvas: its whole Transform), a rectangle's anchors, pivot, size or position, a layout
/// element's sizes (a text, a sprite) or a layout controller's settings; after a change it runs until
/// a pass changes nothing, as laying out every frame did. Builds with assertions check each clean
/// frame against a full layout.
class UISystem final : public System {
public:
    /// The UI system of the running engine (made on first use).
    static UISystem& Instance();
    /// Hooks the UI (and the input it reads) into the running engine (safe to call repeatedly).
    static void Install();

    /// Sends this frame's pointer events.
    void PollInput() override;
    /// Lays out and fills the draw list.
    void AfterUpdate() override;

    /// Fits root canvases to the screen, runs layout groups and size fitters and places every
    /// rectangle's Transform (now, whether or not anything changed).
    void UpdateLayout();
    /// Runs the layout due in the running engine, if one is (cheap when none is).
    static void FlushLayout() {
        if (layoutDueHint_) FlushDueLayout();
    }
    /// Makes the next layout run even if nothing it watches changed.
    static void MarkLayoutDirty();
    /// Number of layout passes run since the system was made (for tests and benchmarks).
    long long layoutRuns() const { return layoutRuns_; }
    /// Fills a draw list with every canvas, back to front.
    void BuildDrawList(DrawList2D& out);
    /// The UI's draw list of this frame: the renderer's (Renderer::ui()), filled each frame when
    /// a renderer draws, or when drawWhenHeadless is set.
    const DrawList2D& drawList() const;
    /// Also build the draw list in headless runs without a renderer (tests).
    static inline bool drawWhenHeadless = false;

    /// Visits every live graphic in drawing order (canvas layers by sorting order, then the hierarchy).
    void Traverse(const std::function<void(Graphic&, const UINodeState&)>& visit);

private:
    static void FlushDueLayout();
    void LayoutIfChanged();
    void GatherInputs(LayoutInputs& out, std::vector<std::pair<size_t, const Transform*>>* marks);
    // `scaled`: the parent's layout reads the object's scale.
    void GatherNode(Transform* t, const RectTransform* rt, bool scaled, LayoutInputs& out,
                    std::vector<std::pair<size_t, const Transform*>>* marks);
    void CheckCleanLayout();

    // Set while some engine's layout is due, so that reads outside a layout find out cheaply.
    static inline bool layoutDueHint_ = false;
    bool due_ = false;
    bool forced_ = true;
    bool settled_ = false;
    bool running_ = false;
    long long layoutRuns_ = 0;
    LayoutInputs inputs_;  // gathered after the last pass
    LayoutInputs scratch_; // gathered now
};

} // namespace engine
