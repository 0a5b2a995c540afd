/*
 * Keeps the list of animated components of one runtime and evaluates those that are ready each
 * frame. For creates and installs the system on first demand, and components enter and leave
 * through Register and Unregister, which keep each component's stored index equal to its slot in
 * the list. Removing the last component releases the system itself.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/AnimatedComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem* AnimationSystem::Find(const Runtime* runtime) {
    return runtime ? runtime->Find<AnimationSystem>() : nullptr;
}

AnimationSystem* AnimationSystem::For(Runtime* runtime) {
    if (!runtime) return nullptr;
    if (AnimationSystem* existing = Find(runtime)) return existing;
    AnimationSystem& sys = runtime->Get<AnimationSystem>();
    runtime->AddSystem(&sys);
    return &sys;
}

void AnimationSystem::Register(AnimatedComponent* c) {
    c->system_ = this;
    c->systemIndex_ = static_cast<int>(components_.size());
    components_.push_back(c);
}

// Removal takes constant time: the last component moves into the freed slot, so the order of
// evaluation can change. With A, B, C, removing A leaves C, B, and C gets index 0.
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
    runtime_->Release<AnimationSystem>(); // unhooks and deletes this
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
