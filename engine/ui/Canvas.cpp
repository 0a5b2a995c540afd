/*
 * Fits root canvases to the screen, keeps the list of enabled canvases, and decides whether canvas
 * groups let an object react. A root canvas gets a scale factor from the screen size, and its
 * rectangle is sized in canvas units so that size times scale fills the screen. A nested canvas
 * copies the factor of its topmost canvas instead. The list belongs to the current runtime, so
 * canvases can be enabled and disabled only while one exists.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The enabled canvases of one runtime.
struct CanvasRegistry final : Subsystem {
    // Holds plain pointers in the order of enabling; OnDisable takes them out again.
    std::vector<Canvas*> all;
    unsigned long long nextEnableOrder = 0;
};

CanvasRegistry& Registry() {
    Runtime* rt = Runtime::Current();
    HB_ASSERT(rt, "canvases live in a running engine");
    return rt->Get<CanvasRegistry>();
}
} // namespace

// Unlike Registry(), this may be called with no runtime and then gives an empty list.
const std::vector<Canvas*>& Canvas::All() {
    static const std::vector<Canvas*> none;
    Runtime* rt = Runtime::Current();
    return rt ? rt->Get<CanvasRegistry>().all : none;
}

float Canvas::scaleFactor() const {
    UISystem::FlushLayout();
    return scaleFactor_;
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

// The walk goes on to the top of the hierarchy, so the outermost canvas wins, not the nearest.
// Whether a canvas is enabled plays no part.
Canvas* Canvas::rootCanvas() {
    Canvas* top = this;
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>()) top = c;
    return top;
}

float Canvas::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return 1.0f;
    const float w = static_cast<float>(std::max(1, screenWidth));
    const float h = static_cast<float>(std::max(1, screenHeight));
    // The lower bounds of 1 keep the ratios finite and above zero, which the division and the
    // logarithms below need.
    const float rw = w / std::max(1.0f, referenceResolution.x);
    const float rh = h / std::max(1.0f, referenceResolution.y);
    switch (screenMatchMode) {
    case ScreenMatchMode::Fit:
        // With a 1000x1000 screen and a 500x1000 reference the ratios are 2 and 1: Fit takes 1, so
        // the whole reference area stays visible, and Fill takes 2, so it leaves no gap.
        return std::min(rw, rh);
    case ScreenMatchMode::Fill:
        return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // Blending the logarithms treats doubling and halving as equal and opposite: ratios 2 and
        // 0.5 at m = 0.5 give 1, where a plain average would give 1.25.
        return std::pow(2.0f, std::log2(rw) * (1.0f - m) + std::log2(rh) * m);
    }
    }
}

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!isRootCanvas()) {
        if (rt->isCanvasRoot_) RectTransform::TouchShape();
        rt->isCanvasRoot_ = false;
        // Reads the root's field directly, as scaleFactor() would flush the layout. The value is
        // only as fresh as the root's own last fit.
        scaleFactor_ = rootCanvas()->scaleFactor_;
        return;
    }
    scaleFactor_ = ComputeScaleFactor(screenWidth, screenHeight);
    rt->EnsureInit();
    rt->isCanvasRoot_ = true;
    rt->anchorMin_ = rt->anchorMax_ = Vector2(0, 0);
    rt->pivot_ = Vector2(0.5f, 0.5f);
    // A 1080 pixel wide screen at scale 2 becomes 540 units, which the transform's scale below
    // brings back to 1080.
    rt->sizeDelta_ =
        Vector2(static_cast<float>(screenWidth), static_cast<float>(screenHeight)) / scaleFactor_;
    RectTransform::TouchShape();
    Transform* t = transform();
    const Vector3 centre{static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f,
                         0.0f};
    // The transform is written only where it differs, so fitting again to the same screen leaves
    // it alone.
    if (t->localPosition() != centre) t->SetLocalPosition(centre);
    const Vector3 scale{scaleFactor_, scaleFactor_, scaleFactor_};
    if (t->localScale() != scale) t->SetLocalScale(scale);
    if (t->localRotation() != Quaternion(1, 0, 0, 0)) t->SetLocalRotation(Quaternion(1, 0, 0, 0));
}

void Canvas::Awake() {
    UISystem::Install();
    RectTransform::Of(gameObject());
    if (isRootCanvas()) FitToScreen(Screen::width(), Screen::height());
}

void Canvas::OnEnable() {
    CanvasRegistry& registry = Registry();
    // A canvas that is enabled again gets a new, higher number and moves to the end of the list.
    enableOrder_ = ++registry.nextEnableOrder;
    registry.all.push_back(this);
}

void Canvas::OnDisable() {
    auto& all = Registry().all;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void CanvasGroup::SetAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

// Walks from the object up through its parents until a group blocks, a group cuts off its parents,
// or the top is reached. A null object is allowed.
bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    // Objects with a rectangle are looked at through its kept list of groups (asked every frame by
    // every button); others through their components.
    const RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    for (const GameObject* g = go; g;) {
        bool stop = false;
        bool blocked = false;
        auto look = [&](const CanvasGroup* group) {
            if (!group->enabled()) return;
            blocked = blocked || !group->interactable;
            stop = stop || group->ignoreParentGroups;
        };
        if (rt) {
            for (const CanvasGroup* group : rt->uiComponents().groups)
                look(group);
        } else {
            for (const CanvasGroup* group : g->GetComponents<CanvasGroup>())
                look(group);
        }
        // Blocking is tested before stopping, so a group that ignores its parents can still block
        // by itself.
        if (blocked) return false;
        if (stop) break;
        Transform* p = g->transform()->parent();
        if (!p) break;
        g = p->gameObject();
        // When parentRect() gives null, the next object is searched by its components, and the
        // walk returns to the kept lists once a parent has a rectangle.
        rt = rt ? rt->parentRect() : g->GetComponent<RectTransform>();
    }
    return true;
}

} // namespace engine
