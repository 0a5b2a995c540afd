#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Types.h"

#include <functional>
#include <string>

namespace engine {

/// A named object template. Its address is its identity (pools key on it).
class PrefabBase {
public:
    explicit PrefabBase(std::string name) : name_(std::move(name)) {}
    virtual ~PrefabBase() = default;
    PrefabBase(const PrefabBase&) = delete;
    PrefabBase& operator=(const PrefabBase&) = delete;
    /// The template's name.
    const std::string& name() const { return name_; }
    /// Builds a fresh, not yet woken object tree and returns its root object.
    virtual GameObject* BuildObject() const = 0;

private:
    std::string name_;
};

/// A template whose root carries a component T; the factory builds the tree and returns that T.
template <typename T> class Prefab : public PrefabBase {
public:
    /// Makes a template from a factory (the factories live with the game's content).
    Prefab(std::string name, std::function<T*()> factory)
        : PrefabBase(std::move(name)), factory_(std::move(factory)) {}

    /// Builds the tree inside the caller's build scope and returns its root component.
    T* Build() const {
        T* root = factory_();
        if (root) {
            GameObject* go = RootObject(root);
            go->sourcePrefab_ = this;
        }
        return root;
    }
    GameObject* BuildObject() const override {
        T* root = Build();
        return root ? RootObject(root) : nullptr;
    }

    /// The root object of a built tree.
    static GameObject* RootObject(T* root) {
        if constexpr (std::is_same_v<T, GameObject>)
            return root;
        else
            return root->gameObject();
    }

private:
    std::function<T*()> factory_;
};

/// Builds a template at the origin, wakes it and returns its root component.
template <typename T> T* Instantiate(const Prefab<T>& prefab) {
    BuildScope scope;
    return prefab.Build();
}

/// Builds a template at a world position and rotation (under a parent when given) and wakes it.
template <typename T>
T* Instantiate(const Prefab<T>& prefab, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    BuildScope scope;
    T* root = prefab.Build();
    if (!root) return nullptr;
    Transform* t = Prefab<T>::RootObject(root)->transform();
    if (parent) t->SetParent(parent, true);
    t->SetPosition(position);
    t->SetRotation(rotation);
    return root;
}

/// Builds a template under a parent, keeping the template's local placement, and wakes it.
template <typename T> T* Instantiate(const Prefab<T>& prefab, Transform* parent) {
    BuildScope scope;
    T* root = prefab.Build();
    if (root && parent) Prefab<T>::RootObject(root)->transform()->SetParent(parent, false);
    return root;
}

} // namespace engine
