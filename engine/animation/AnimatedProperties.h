#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Registry of named float properties that clips can animate on components other than the
/// transform ("CanvasGroup.alpha", "Image.fillAmount", "Image.color.a", ...). A component type
/// registers each of its animatable floats once, before the clips that use it are first played:
///
///   AnimatedProperties::Register<CanvasGroup>(
///       "CanvasGroup.alpha", [](const CanvasGroup& g) { return g.alpha; },
///       [](CanvasGroup& g, float v) { g.alpha = v; });
///
/// A clip curve with that property name drives the first component of that type on its target.
class AnimatedProperties {
public:
    /// One registered property.
    struct Property {
        /// Name as clips write it.
        std::string name;
        /// Finds the component that carries the property on an object (nullptr when none).
        std::function<Component*(GameObject&)> find;
        /// Reads the value (the rest value when a state stops animating it).
        std::function<float(Component&)> get;
        /// Writes the value.
        std::function<void(Component&, float)> set;
    };

    /// Registers (or replaces) a float property of component type T.
    template <typename T, typename Get, typename Set>
    static void Register(const std::string& name, Get get, Set set) {
        Property p;
        p.name = name;
        p.find = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
        p.get = [get](Component& c) -> float { return get(static_cast<const T&>(dynamic_cast<T&>(c))); };
        p.set = [set](Component& c, float v) { set(dynamic_cast<T&>(c), v); };
        Add(std::move(p));
    }
    /// The property registered under this name, or nullptr.
    static const Property* Find(std::string_view name);

private:
    static void Add(Property p);
    static std::vector<std::unique_ptr<Property>>& Table();
};

} // namespace engine
