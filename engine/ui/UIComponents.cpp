/*
 * Caches, per rectangle, the UI components on its own object and the rectangles of its direct
 * children, so that the layout and drawing walks need not search components on every visit. Each
 * cache remembers the component versions it was built from and is rebuilt on the next call after
 * one of them changes. Both functions return references into the RectTransform, so a later rebuild
 * changes what an earlier caller still holds.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

const UIComponents& RectTransform::uiComponents() const {
    GameObject* go = gameObject();
    if (!go) return uiComponents_;
    const unsigned long long version = go->componentsVersion();
    if (version == uiComponentsVersion_) return uiComponents_;
    uiComponentsVersion_ = version;
    UIComponents& c = uiComponents_;
    // Starts from empty lists and null pointers, so components removed since the last scan drop
    // out. The casts below are independent: one component can land in several lists.
    c = UIComponents{};
    for (Component* comp : go->AllComponents()) {
        if (auto* e = dynamic_cast<ILayoutElement*>(comp)) c.layoutElements.emplace_back(comp, e);
        if (auto* l = dynamic_cast<ILayoutController*>(comp)) c.layoutControllers.emplace_back(comp, l);
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) c.groups.push_back(g);
        if (auto* g = dynamic_cast<Graphic*>(comp)) c.graphics.push_back(g);
        if (auto* s = dynamic_cast<Shadow*>(comp)) c.shadows.push_back(s);
        // The first match in component order wins here, as for the mask and canvas.
        if (auto* le = dynamic_cast<LayoutElement*>(comp); le && !c.layoutElement) c.layoutElement = le;
        if (auto* m = dynamic_cast<RectMask2D*>(comp); m && !c.mask) c.mask = m;
        if (auto* cv = dynamic_cast<Canvas*>(comp); cv && !c.canvas) c.canvas = cv;
    }
    return c;
}

const std::vector<RectTransform*>& RectTransform::childRects() const {
    if (!transform()) {
        childRects_.clear();
        return childRects_;
    }
    const std::vector<Transform*>& children = transform()->children();
    // Sizes are compared first, which keeps the index into childKeys_ in range below.
    bool same = children.size() == childKeys_.size();
    for (size_t i = 0; same && i < children.size(); ++i)
        same = children[i] == childKeys_[i].first &&
               children[i]->gameObject()->componentsVersion() == childKeys_[i].second;
    if (same) return childRects_;
    // Versions are never shared between objects, so a child at a reused address is noticed.
    childKeys_.clear();
    childRects_.clear();
    for (Transform* child : children) {
        GameObject* go = child->gameObject();
        childKeys_.emplace_back(child, go->componentsVersion());
        // A child without a RectTransform leaves a null entry, so index i here matches index i in
        // children().
        childRects_.push_back(go->GetComponent<RectTransform>());
    }
    return childRects_;
}

} // namespace engine
