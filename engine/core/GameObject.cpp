/*
 * Builds game objects, hands their ownership to the current runtime, and reports added components
 * and changes of the active flag to it. The constructor creates the transform, so it is the first
 * component and the pointer to it is set from the start.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
    TouchComponents();
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Runtime* rt = Runtime::Current();
    HB_ASSERT(rt, "objects need a running engine");
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->transform_->createdFrame_ = rt->frameCount();
    rt->OnObjectCreated(std::move(owned));
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    TouchComponents();
    // The runtime is told last because it may wake the component at once, and its hooks need the
    // owner already set.
    Runtime::Current()->OnComponentAdded(raw);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Runtime* rt = Runtime::Current();
    if (value)
        rt->Activate(this);
    else
        rt->Deactivate(this);
}

std::vector<Component*> GameObject::AllComponents() const {
    std::vector<Component*> out;
    // Torn-down components stay listed until their memory is freed, so they are filtered out here.
    for (const auto& c : components_)
        if (!c->tornDown_) out.push_back(c.get());
    return out;
}

} // namespace engine
