/*
 * Forwards identity queries to the owning game object and turns a change of the enabled flag into
 * a live-state change in the current runtime.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name;
}

const std::string& Component::tag() const {
    return gameObject_->tag;
}

bool Component::CompareTag(const std::string& t) const {
    return gameObject_->tag == t;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Runtime* rt = Runtime::Current();
    // Without a runtime, or once the component is torn down, only the flag changes and no hook
    // runs.
    if (!rt || tornDown_) return;
    if (value)
        rt->EnableLive(this);
    else
        rt->DisableLive(this);
}

} // namespace engine
