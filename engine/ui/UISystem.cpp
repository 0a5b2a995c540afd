/*
 * Runs the UI's share of a frame: pointer events, layout and the draw list. AfterUpdate marks the
 * layout due, and the first rectangle read or BuildDrawList then calls LayoutIfChanged, which
 * flattens what the layout depends on into a list of values and runs a pass only if that list
 * differs from the last one. Drawing goes through Traverse, which walks each canvas layer depth
 * first, carries the inherited matrix, alpha and clip down in a UINodeState and hands each enabled
 * graphic to a visitor. BuildDrawList is such a visitor: it turns meshes into tinted, clipped
 * screen triangles.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Scale is applied first, then rotation, then translation. visualScale stretches x and y only when
// drawing: GatherNode does not record it, so animating it causes no layout pass.
glm::mat4 LocalMatrix(const Transform* t, const RectTransform* rt) {
    Vector3 scale = t->localScale();
    if (rt) scale *= Vector3(rt->visualScale, 1.0f);
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t->localPosition());
    m *= glm::mat4_cast(t->localRotation());
    return glm::scale(m, scale);
}

// Takes all four corners because under rotation any of them can be the extreme one: a 2 by 2
// square centred on the origin and turned 45 degrees has bounds of about -1.41 to 1.41 on both
// axes.
Rect ScreenBounds(const glm::mat4& m, const Rect& r) {
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    Vector2 lo{1e30f, 1e30f};
    Vector2 hi{-1e30f, -1e30f};
    for (const auto& c : corners) {
        const glm::vec4 p = m * glm::vec4(c, 0, 1);
        lo = glm::min(lo, Vector2(p.x, p.y));
        hi = glm::max(hi, Vector2(p.x, p.y));
    }
    return Rect::MinMax(lo, hi);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const Vector2 lo = glm::max(a.min(), b.min());
    // Holding hi at lo or above makes disjoint rectangles give an empty result, not an inverted
    // one: x ranges 0..10 and 20..30 give lo 20 and hi max(20, 10) = 20.
    const Vector2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return Rect::MinMax(lo, hi);
}

void ApplyGroup(const CanvasGroup* g, UINodeState& st) {
    if (!g->enabled()) return;
    // Replaces the inherited values instead of combining with them. With 0.5 inherited and 0.8 on
    // this group, alpha becomes 0.8 here and 0.4 in the other branch.
    if (g->ignoreParentGroups) {
        st.alpha = g->alpha();
        st.blocksRaycasts = g->blocksRaycasts;
        st.interactable = g->interactable;
    } else {
        st.alpha *= g->alpha();
        st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
        st.interactable = st.interactable && g->interactable;
    }
}

// Applies what an object adds to the state of its subtree (placement, groups, masks).
void Enter(GameObject* go, const RectTransform* rt, UINodeState& st) {
    Transform* t = go->transform();
    // The parent's matrix stays on the left, so the object's local transform applies first. The
    // mask below needs the product, since its rectangle is in this object's local space.
    st.matrix = st.matrix * LocalMatrix(t, rt);
    if (!rt) {
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>())
            ApplyGroup(g, st);
        return; // a mask needs a rectangle
    }
    const UIComponents& ui = rt->uiComponents();
    for (size_t i = 0; i < ui.groups.size(); ++i)
        ApplyGroup(ui.groups[i], st);
    if (auto* mask = ui.mask; mask && mask->enabled()) {
        const Rect r = ScreenBounds(st.matrix, rt->rect());
        // A nested mask can only narrow the area left by the masks above it; the first mask met
        // sets it.
        st.clip = st.clipped ? Intersect(st.clip, r) : r;
        st.clipped = true;
    }
}

void Enter(GameObject* go, UINodeState& st) {
    Enter(go, go->GetComponent<RectTransform>(), st);
}

// A nested canvas for which this holds is left out of its parent's walk, because Traverse starts a
// separate Visit at each sorting layer.
bool IsOwnLayer(const Canvas* c) {
    return c && c->enabled() && c->overrideSorting && !c->isRootCanvas();
}

// Draws an object's own graphics before its children, so children end up on top and later siblings
// cover earlier ones. `st` is passed by value: what Enter adds reaches the subtree but not the
// siblings. `isLayerRoot` keeps a layer's own Visit from returning at once at the canvas it was
// started for.
void Visit(Transform* t, const RectTransform* rt, UINodeState st, bool isLayerRoot,
           const std::function<void(Graphic&, const UINodeState&)>& visit) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (rt) {
        const UIComponents& ui = rt->uiComponents();
        if (!isLayerRoot && IsOwnLayer(ui.canvas)) return; // drawn in its own layer
        Enter(go, rt, st);
        for (size_t i = 0; i < ui.graphics.size(); ++i)
            if (Graphic* g = ui.graphics[i]; g->enabled()) visit(*g, st);
    } else {
        if (!isLayerRoot && IsOwnLayer(go->GetComponent<Canvas>())) return; // drawn in its own layer
        Enter(go, nullptr, st);
        for (Graphic* g : go->GetComponents<Graphic>())
            if (g->enabled()) visit(*g, st);
    }
    // Children may be added by the visitor's callers between frames, never during a visit.
    const std::vector<Transform*>& children = t->children();
    if (rt) {
        // Runs parallel to `children`, with null for a child that has no rectangle; such a child
        // takes the other branch of Visit.
        const std::vector<RectTransform*>& rects = rt->childRects();
        for (size_t i = 0; i < children.size() && i < rects.size(); ++i)
            Visit(children[i], rects[i], st, false, visit);
        return;
    }
    for (Transform* child : children)
        Visit(child, child->gameObject()->GetComponent<RectTransform>(), st, false, visit);
}

// Clips a convex polygon against one edge (keep where sign * (p[axis] - value) <= 0).
std::vector<Vertex2D> ClipEdge(const std::vector<Vertex2D>& in, int axis, float value, float sign) {
    std::vector<Vertex2D> out;
    if (in.empty()) return out;
    auto inside = [&](const Vertex2D& v) { return sign * (v.position[axis] - value) <= 0; };
    auto lerp = [&](const Vertex2D& a, const Vertex2D& b) {
        // Called only when one end is inside and the other is not, so the two coordinates differ
        // and the divisor is not zero. From 4 to 14 with the edge at 10, t is 6 / 10 = 0.6, and uv
        // and color are blended by the same share.
        const float t = (value - a.position[axis]) / (b.position[axis] - a.position[axis]);
        Vertex2D v;
        v.position = a.position + (b.position - a.position) * t;
        v.uv = a.uv + (b.uv - a.uv) * t;
        v.color = Color::LerpUnclamped(a.color, b.color, t);
        return v;
    };
    for (size_t i = 0; i < in.size(); ++i) {
        const Vertex2D& a = in[i];
        const Vertex2D& b = in[(i + 1) % in.size()];
        const bool ia = inside(a);
        const bool ib = inside(b);
        if (ia) out.push_back(a);
        if (ia != ib) out.push_back(lerp(a, b));
    }
    return out;
}

// A triangle wholly inside the clip goes out unchanged, without building a polygon. Otherwise it
// is cut by the four sides in turn, each cut working on the result of the one before.
void AddClipped(DrawList2D& out, const std::shared_ptr<Texture>& tex, const Vertex2D tri[3],
                const Rect& clip) {
    bool allInside = true;
    for (int i = 0; i < 3; ++i)
        allInside = allInside && clip.Contains(tri[i].position);
    if (allInside) {
        out.AddTriangles(tex, tri, 3);
        return;
    }
    std::vector<Vertex2D> poly(tri, tri + 3);
    poly = ClipEdge(poly, 0, clip.xMin(), -1);
    poly = ClipEdge(poly, 0, clip.xMax(), 1);
    poly = ClipEdge(poly, 1, clip.yMin(), -1);
    poly = ClipEdge(poly, 1, clip.yMax(), 1);
    // Splits the convex remainder into a fan around its first corner: five corners give three
    // triangles. Fewer than three corners, as when the triangle lies outside, give none.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        const Vertex2D t[3] = {poly[0], poly[i], poly[i + 1]};
        out.AddTriangles(tex, t, 3);
    }
}

} // namespace

UISystem& UISystem::Instance() {
    Runtime* rt = Runtime::Current();
    HB_ASSERT(rt, "the UI lives in a running engine");
    return rt->Get<UISystem>();
}

void UISystem::Install() {
    Input::Install();
    Runtime* rt = Runtime::Current();
    if (rt) rt->AddSystem(&rt->Get<UISystem>()); // safe at any point of the frame
}

// Layout is brought up to date here only when a button goes down or up or something is held
// pressed; EventSystem::Process runs on each call regardless.
void UISystem::PollInput() {
    // Pointer activity: bring the layout up to date first so that hits match what is on screen.
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) || EventSystem::currentPressed())
        LayoutIfChanged();
    EventSystem::Process();
}

void UISystem::AfterUpdate() {
    // due_ belongs to this system, while the hint is shared by all engines and lets FlushLayout
    // return after testing one flag. Both must be set before BuildDrawList, which lays out only if
    // due_ is set. When nothing is drawn, the layout stays due until a rectangle is read.
    due_ = true;
    layoutDueHint_ = true;
    if (Renderer::Current() || !Application::isHeadless || drawWhenHeadless) {
        BuildDrawList(Renderer::ui());
        return;
    }
#if HB_ASSERTS_ON
    CheckCleanLayout();
#endif
}

void UISystem::FlushDueLayout() {
    Runtime* rt = Runtime::Current();
    UISystem* ui = rt ? rt->Find<UISystem>() : nullptr;
    if (ui && ui->running_) return; // a read from inside the layout itself
    // Cleared even when the engine has no UI system, so later reads skip this function until
    // AfterUpdate sets the hint again.
    layoutDueHint_ = false;
    if (ui && ui->due_) ui->LayoutIfChanged();
}

// Only sets a flag; the pass itself runs at the next LayoutIfChanged.
void UISystem::MarkLayoutDirty() {
    Runtime* rt = Runtime::Current();
    if (UISystem* ui = rt ? rt->Find<UISystem>() : nullptr) ui->forced_ = true;
}

// Runs at most one pass per call. Say the first pass moves a rectangle: the lists gathered before
// and after it differ, so settled_ stays false and the next call runs a second pass. If that one
// changes nothing, settled_ becomes true and a third call with equal inputs skips the layout,
// leaving layoutRuns_ at 2.
void UISystem::LayoutIfChanged() {
    if (running_) return;
    due_ = false;
    // Rectangle reads made while gathering or laying out come back through FlushDueLayout, and
    // this flag makes them return instead of starting a nested pass.
    running_ = true;
    scratch_.values.clear();
    GatherInputs(scratch_, nullptr);
    if (forced_ || !settled_ || scratch_.values != inputs_.values) {
        forced_ = false;
        ++layoutRuns_;
        UpdateLayout();
        // Gathered again because the layout writes values it also watches, such as local
        // positions; keeping the older list would make the pass's own writes look like a change
        // next time.
        inputs_.values.clear();
        GatherInputs(inputs_, nullptr);
        // A pass that changed something is followed by another, until one changes nothing.
        settled_ = inputs_.values == scratch_.values;
    }
    running_ = false;
}

// A clean frame skips the layout: a full layout must then change nothing. Run in builds with
// assertions, headless too, so that the automated runs catch an input the layout misses.
void UISystem::CheckCleanLayout() {
    // A forced or unsettled layout is expected to move things, so there is nothing to check.
    if (running_ || forced_ || !settled_) return;
    running_ = true;
    scratch_.values.clear();
    GatherInputs(scratch_, nullptr);
    // If the inputs already differ, the next LayoutIfChanged will run a pass anyway; only a frame
    // that would be skipped is tested.
    if (scratch_.values == inputs_.values) {
        UpdateLayout();
        // Pairs the index of each node's first value with its Transform, to turn a differing index
        // back into an object name.
        std::vector<std::pair<size_t, const Transform*>> marks;
        scratch_.values.clear();
        GatherInputs(scratch_, &marks);
        if (scratch_.values != inputs_.values) {
            const auto diff = std::mismatch(scratch_.values.begin(), scratch_.values.end(),
                                            inputs_.values.begin(), inputs_.values.end());
            const size_t at = static_cast<size_t>(diff.first - scratch_.values.begin());
            std::string where = "a canvas";
            // Starts rise in visiting order, so the last one not past `at` names the object: with
            // starts 9, 20 and 35, a difference at 24 belongs to the one at 20. Before the first
            // mark the text stays "a canvas".
            for (const auto& [start, t] : marks)
                if (start <= at) where = "'" + t->gameObject()->name + "'";
            HB_ASSERT(false, ("a full UI layout moved " + where +
                              ", which the skipped layout left alone: an input of the layout is not watched")
                                 .c_str());
        }
    }
    running_ = false;
}

// Lists are compared position by position, so the order of the Add calls must be the same on each
// run. The canvas filter matches the one in UpdateLayout; a new value the layout reads has to be
// added here or in GatherNode, or its changes go unnoticed.
void UISystem::GatherInputs(LayoutInputs& out, std::vector<std::pair<size_t, const Transform*>>* marks) {
    out.Add(Screen::width());
    out.Add(Screen::height());
    for (Canvas* c : Canvas::All()) {
        if (!c->IsAlive() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        out.Add(static_cast<const void*>(c));
        out.Add(static_cast<int>(c->scaleMode));
        out.Add(c->referenceResolution);
        out.Add(static_cast<int>(c->screenMatchMode));
        out.Add(c->matchWidthOrHeight);
        out.Add(c->transform()->version()); // the layout places a root canvas wholly
        GatherNode(c->transform(), c->gameObject()->GetComponent<RectTransform>(), false, out, marks);
    }
}

namespace {
// Records the sizes the element reports rather than what they come from, so a new text of equal
// size adds no difference here.
void AddElement(LayoutInputs& out, const Component* c, const ILayoutElement& e) {
    out.Add(c->enabled());
    out.Add(e.minWidth());
    out.Add(e.preferredWidth());
    out.Add(e.flexibleWidth());
    out.Add(e.minHeight());
    out.Add(e.preferredHeight());
    out.Add(e.flexibleHeight());
    out.Add(e.layoutPriority());
}

void AddController(LayoutInputs& out, const Component* c, const ILayoutController& l) {
    out.Add(c->enabled());
    l.AddLayoutSettings(out);
}
} // namespace

// Adds a node's own values first, then its children's, depth first. Each child starts with its own
// pointer, so swapping two siblings changes the list even though their count stays the same.
void UISystem::GatherNode(Transform* t, const RectTransform* rt, bool scaled, LayoutInputs& out,
                          std::vector<std::pair<size_t, const Transform*>>* marks) {
    // Must come before the first Add, so that the mark points at the node's first value.
    if (marks) marks->emplace_back(out.values.size(), t);
    GameObject* go = t->gameObject();
    out.Add(static_cast<const void*>(t));
    out.Add(go->activeSelf());
    // Changes below an inactive object go unseen until it is activated; the flag then differs and
    // the whole subtree joins the list.
    if (!go->activeSelf()) return; // nothing below it is laid out
    // What of the Transform a layout reads: its local x/y (moved by game code, the anchored position
    // follows) and, under a group that scales its children, its scale. A rotation, a z or a scale
    // elsewhere never moves a rectangle, so a spinning or pulsing element leaves the layout alone.
    const Vector3 position = t->localPosition();
    out.Add(Vector2(position.x, position.y));
    if (scaled) out.Add(Vector2(t->localScale()));
    out.Add(go->componentsVersion());
    const std::vector<Transform*>& children = t->children();
    out.Add(static_cast<int>(children.size()));
    bool scalesChildren = false;
    // The component cache lives in the RectTransform, so an object without one has its components
    // searched directly.
    if (!rt) {
        for (Component* c : go->AllComponents()) {
            if (auto* e = dynamic_cast<ILayoutElement*>(c)) AddElement(out, c, *e);
            if (auto* l = dynamic_cast<ILayoutController*>(c)) {
                AddController(out, c, *l);
                scalesChildren = scalesChildren || l->readsChildScale();
            }
        }
        for (Transform* child : children)
            GatherNode(child, child->gameObject()->GetComponent<RectTransform>(), scalesChildren, out, marks);
        return;
    }
    out.Add(rt->anchorMin_);
    out.Add(rt->anchorMax_);
    out.Add(rt->pivot_);
    out.Add(rt->sizeDelta_);
    out.Add(rt->anchoredPosition_);
    out.Add(rt->isCanvasRoot_);
    const UIComponents& ui = rt->uiComponents();
    for (const auto& [c, e] : ui.layoutElements)
        AddElement(out, c, *e);
    for (const auto& [c, l] : ui.layoutControllers) {
        AddController(out, c, *l);
        // One controller that reads child scale is enough to make the scale of all direct children
        // an input.
        scalesChildren = scalesChildren || l->readsChildScale();
    }
    if (ui.layoutElement) out.Add(ui.layoutElement->ignoreLayout);
    const std::vector<RectTransform*>& rects = rt->childRects();
    for (size_t i = 0; i < children.size() && i < rects.size(); ++i)
        GatherNode(children[i], rects[i], scalesChildren, out, marks);
}

const DrawList2D& UISystem::drawList() const {
    return Renderer::ui();
}

// Fits each root canvas first, since the rectangles below it are placed relative to its size, then
// rebuilds its whole tree. Called directly, it neither checks for changes nor counts in
// layoutRuns_.
void UISystem::UpdateLayout() {
    const std::vector<Canvas*> canvases = Canvas::All();
    for (Canvas* c : canvases) {
        if (!c->IsAlive() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        c->FitToScreen(Screen::width(), Screen::height());
        LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(c->gameObject()));
    }
}

void UISystem::Traverse(const std::function<void(Graphic&, const UINodeState&)>& visit) {
    std::vector<Canvas*> layers;
    for (Canvas* c : Canvas::All())
        if (c->IsAlive() && c->isActiveAndEnabled() && c->isSortingLayer()) layers.push_back(c);
    // Lower orders come first and so lie behind. Canvases with orders 0, 5, 0 enabled in that
    // sequence are drawn first, third, second.
    std::stable_sort(layers.begin(), layers.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableOrder() < b->enableOrder();
    });
    for (Canvas* layer : layers) {
        UINodeState st;
        st.layer = layer;
        // What the ancestors of the layer contribute.
        std::vector<GameObject*> chain;
        for (Transform* p = layer->transform()->parent(); p; p = p->parent())
            chain.push_back(p->gameObject());
        // A root canvas takes only its parent's placement; groups and masks above it do not apply.
        // A nested layer is drawn apart from its ancestors but still inherits their matrix, alpha
        // and clip.
        if (layer->isRootCanvas()) {
            if (Transform* p = layer->transform()->parent()) st.matrix = p->localToWorldMatrix();
        } else {
            // The chain was collected from the nearest parent outward; matrices and groups must be
            // applied from the outermost inward.
            std::reverse(chain.begin(), chain.end());
            for (GameObject* go : chain)
                Enter(go, st);
        }
        Visit(layer->transform(), layer->gameObject()->GetComponent<RectTransform>(), st, true, visit);
    }
}

void UISystem::BuildDrawList(DrawList2D& out) {
    if (due_) LayoutIfChanged();
    out.Clear();
    UIMesh mesh;
    Traverse([&](Graphic& g, const UINodeState& st) {
        // Skipped here and not in Traverse, whose other visitors still receive fully transparent
        // graphics.
        if (st.alpha <= 0.0f) return;
        mesh.Clear();
        // Length of the matrix's first column, that is, screen pixels per local x unit. A scale of
        // 2 turned by 90 degrees gives the column (0, 2), so still 2.
        const float pixelScale = glm::length(Vector2(st.matrix[0][0], st.matrix[0][1]));
        g.PopulateMesh(mesh, pixelScale);
        if (mesh.parts.empty()) return;
        const Color tint = g.stateTint();
        auto emit = [&](Vector2 offset, const Color* shadow, bool useAlpha) {
            for (const auto& part : mesh.parts) {
                // Each three vertices form a triangle; one or two left over at the end are
                // ignored.
                for (size_t i = 0; i + 2 < part.vertices.size(); i += 3) {
                    Vertex2D tri[3];
                    for (int k = 0; k < 3; ++k) {
                        const UIVertex& v = part.vertices[i + static_cast<size_t>(k)];
                        // The offset is added in local space, so a shadow turns and scales with
                        // its graphic.
                        const glm::vec4 p = st.matrix * glm::vec4(v.position + offset, 0, 1);
                        tri[k].position = {p.x, p.y};
                        tri[k].uv = v.uv;
                        if (shadow) {
                            Color c = *shadow;
                            // With an effect alpha of 0.5, vertex alpha 0.8, tint alpha 1 and
                            // group alpha 0.5, this gives 0.2 with useAlpha and 0.25 without it.
                            c.a *= (useAlpha ? v.color.a * tint.a : 1.0f) * st.alpha;
                            tri[k].color = c;
                        } else {
                            Color c = v.color * tint;
                            c.a *= st.alpha;
                            tri[k].color = c;
                        }
                    }
                    if (st.clipped)
                        AddClipped(out, part.texture, tri, st.clip);
                    else
                        out.AddTriangles(part.texture, tri, 3);
                }
            }
        };
        auto shadow = [&](Shadow* s) {
            if (!s->enabled()) return;
            for (const Vector2& off : s->Offsets())
                emit(off, &s->effectColor, s->useGraphicAlpha);
        };
        // Shadows are emitted before the graphic, so they lie beneath it. Each offset repeats the
        // whole mesh.
        if (const auto* rt = g.gameObject()->GetComponent<RectTransform>()) {
            const auto& shadows = rt->uiComponents().shadows;
            for (size_t i = 0; i < shadows.size(); ++i)
                shadow(shadows[i]);
        } else {
            for (Shadow* s : g.gameObject()->GetComponents<Shadow>())
                shadow(s);
        }
        emit({0, 0}, nullptr, false);
    });
}

} // namespace engine
