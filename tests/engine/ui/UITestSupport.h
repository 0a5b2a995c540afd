#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <string>

namespace uitest {

/// A root canvas on a 1080×1920 screen: scale 1, so canvas units are screen pixels and the
/// canvas centre (local 0,0) is the screen point (540, 960).
inline engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::RectTransform::Of(go);
    auto* c = go->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

/// A rectangle under a parent, centred on its anchors.
inline engine::RectTransform* MakeRect(engine::Transform* parent, const std::string& name,
                                       engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rt = engine::RectTransform::Of(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

/// A plain image under a parent, centred at `position` (relative to the parent's centre).
inline engine::Image* MakeImage(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                engine::Vector2 size) {
    return MakeRect(parent, name, position, size)->gameObject()->AddComponent<engine::Image>();
}

/// Screen point of a canvas-local point on the default screen.
inline engine::Vector2 Screen(engine::Vector2 local) {
    return local + engine::Vector2(540, 960);
}

/// Resets the pointer and screen between tests.
inline void ResetFrontEnd() {
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Screen::SetSize(1080, 1920);
}

} // namespace uitest
