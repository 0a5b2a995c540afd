#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class PrefabBase;

namespace detail {
/// The component as a T, or nullptr. A final T is told by its exact type alone, which is one
/// comparison instead of a walk through the component's bases.
template <typename T> T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
} // namespace detail

/// A node of a scene: a name, tag, layer, active flag, transform and components.
class GameObject : public Object {
public:
    /// Creates an object in the current scene (under a parent when given). The engine owns it.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    /// Name of the object.
    std::string name;
    /// Tag ("Player", "Enemy", ...), empty when untagged.
    std::string tag;
    /// Physics and rendering layer, 0 to 31.
    int layer = 0;

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object (and with it what is below).
    void SetActive(bool value);
    /// Whether the object carries this tag.
    bool CompareTag(const std::string& t) const { return tag == t; }

    /// The object's transform.
    Transform* transform() const { return transform_; }

    /// Adds a component of type T; on an active object it is woken (Awake, OnEnable) at once
    /// unless a build is in progress, in which case it wakes when the build ends.
    template <typename T, typename... A> T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        // Only components that override a per-frame hook join that hook's update list.
        using Hook = void (Component::*)();
        owned->hooks_ = (std::is_same_v<decltype(&T::Update), Hook> ? 0 : Component::kHookUpdate) |
                        (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0 : Component::kHookFixedUpdate) |
                        (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0 : Component::kHookLateUpdate);
        Attach(std::move(owned));
        return raw;
    }
    /// The first component of type T (or derived from / implementing T), nullptr when none.
    template <typename T> T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->tornDown_)
                if (auto* t = detail::ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    /// Whether a component of type T is present; the component is written to out.
    template <typename T> bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    /// Every component of type T on this object.
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->tornDown_)
                if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    /// The first component of type T on this object or its descendants (depth first).
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every component of type T on this object and its descendants (depth first).
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The first component of type T on this object or its ancestors.
    template <typename T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g;
             g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    /// Every component on the object, the transform first.
    std::vector<Component*> AllComponents() const;
    /// Changes whenever a component is added to or removed from the object; never the same value
    /// on two objects of a run, so a cache keyed by it cannot mistake a new object for an old one.
    unsigned long long componentsVersion() const { return componentsVersion_; }
    /// The latest components version handed out: changes whenever any object's components change.
    static unsigned long long lastComponentsVersion() { return componentsVersionSource_; }

    /// The template this object was built from, if any.
    const PrefabBase* sourcePrefab() const { return sourcePrefab_; }

private:
    friend class Runtime;
    friend class Component;
    friend class Transform;
    template <typename T> friend class Prefab;
    explicit GameObject(std::string n);

    void Attach(std::unique_ptr<Component> c);
    void TouchComponents() { componentsVersion_ = ++componentsVersionSource_; }
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (!c->tornDown_)
                if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->template CollectInChildren<T>(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool tornDown_ = false;
    bool destroyQueued_ = false;
    bool dontDestroyOnLoad_ = false;
    const PrefabBase* sourcePrefab_ = nullptr;
    unsigned long long componentsVersion_ = 0;
    static inline unsigned long long componentsVersionSource_ = 0;
};

} // namespace engine
