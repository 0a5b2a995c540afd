/*
 * Ties registration with the current runtime's animation system to the component's lifetime;
 * without a system, both steps are skipped.
 */
#include "engine/animation/AnimatedComponent.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

AnimatedComponent::AnimatedComponent() {
    if (AnimationSystem* sys = AnimationSystem::For(Runtime::Current())) sys->Register(this);
}

AnimatedComponent::~AnimatedComponent() {
    if (system_) system_->Unregister(this);
}

} // namespace engine
