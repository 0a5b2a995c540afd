#pragma once

#include "engine/core/Object.h"

#include <string>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Runtime;

/// Base of every part attached to a game object. The engine calls its hooks in the frame order.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    /// The object this component belongs to.
    GameObject* gameObject() const { return gameObject_; }
    /// The transform of the owning object.
    Transform* transform() const;
    /// Whether the component is switched on (its object may still be inactive).
    bool enabled() const { return enabled_; }
    /// Switches the component on or off, running OnEnable / OnDisable when that changes its live state.
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// Name of the owning object.
    const std::string& name() const;
    /// Tag of the owning object.
    const std::string& tag() const;
    /// Whether the owning object carries this tag.
    bool CompareTag(const std::string& t) const;

    /// Called once when the component first comes alive on an active object.
    virtual void Awake() {}
    /// Called each time the component becomes enabled and active.
    virtual void OnEnable() {}
    /// Called once before the component's first Update.
    virtual void Start() {}
    /// Called every frame.
    virtual void Update() {}
    /// Called every physics step.
    virtual void FixedUpdate() {}
    /// Called every frame after Update and the timed sequences.
    virtual void LateUpdate() {}
    /// Called each time the component stops being enabled and active.
    virtual void OnDisable() {}
    /// Called once when the component is torn down.
    virtual void OnDestroy() {}
    /// Called when another collider enters a trigger on this object (or this object enters one).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// Called when another collider leaves a trigger on this object (or this object leaves one).
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class Runtime;
    static constexpr unsigned kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4;
    unsigned hooks_ = kHookUpdate | kHookFixedUpdate | kHookLateUpdate;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;     // OnEnable ran and OnDisable has not
    bool tornDown_ = false; // OnDestroy ran; memory is freed at the end of the teardown batch
    bool destroyQueued_ = false;
    long long createdFrame_ = 0;
    unsigned long long serial_ = 0; // order of adding, in its runtime
};

} // namespace engine
