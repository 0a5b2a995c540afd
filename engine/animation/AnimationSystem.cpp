#include "engine/animation/AnimationSystem.h"

#include "engine/animation/AnimatedComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine {

namespace {
// One system per live runtime. An entry goes away with the last animated component of its
// runtime, and every runtime tears its components down before it ends, so no entry outlives
// its runtime (a later runtime at the same address starts afresh).
std::vector<std::pair<const Runtime*, std::unique_ptr<AnimationSystem>>>& Installed() {
    static std::vector<std::pair<const Runtime*, std::unique_ptr<AnimationSystem>>> systems;
    return systems;
}
} // namespace

AnimationSystem* AnimationSystem::Find(const Runtime* runtime) {
    for (auto& [rt, sys] : Installed())
        if (rt == runtime) return sys.get();
    return nullptr;
}

AnimationSystem* AnimationSystem::For(Runtime* runtime) {
    if (!runtime) return nullptr;
    if (AnimationSystem* existing = Find(runtime)) return existing;
    auto sys = std::unique_ptr<AnimationSystem>(new AnimationSystem(runtime));
    AnimationSystem* raw = sys.get();
    Installed().emplace_back(runtime, std::move(sys));
    runtime->AddSystem(raw);
    return raw;
}

void AnimationSystem::Register(AnimatedComponent* c) {
    c->system_ = this;
    c->systemIndex_ = static_cast<int>(components_.size());
    components_.push_back(c);
}

void AnimationSystem::Unregister(AnimatedComponent* c) {
    const int i = c->systemIndex_;
    if (i < 0 || i >= static_cast<int>(components_.size()) || components_[static_cast<size_t>(i)] != c)
        return;
    AnimatedComponent* last = components_.back();
    components_[static_cast<size_t>(i)] = last;
    last->systemIndex_ = i;
    components_.pop_back();
    c->system_ = nullptr;
    c->systemIndex_ = -1;
    if (!components_.empty()) return;
    // The last animated component is gone: leave the runtime.
    runtime_->RemoveSystem(this);
    auto& all = Installed();
    auto it = std::find_if(all.begin(), all.end(), [this](const auto& e) { return e.second.get() == this; });
    if (it != all.end()) all.erase(it); // deletes this
}

void AnimationSystem::AfterUpdate() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Components created by event handlers join next frame; none is freed during this loop.
    const size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        AnimatedComponent* c = components_[i];
        if (!c->IsAlive() || !c->gameObject() || !c->isActiveAndEnabled()) continue;
        c->Evaluate(c->useUnscaledTime ? unscaled : scaled);
    }
}

} // namespace engine
