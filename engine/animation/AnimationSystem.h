#pragma once

#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

class AnimatedComponent;

/// Advances every enabled Animator and Animation once per frame, after Update and the timed
/// sequences and before LateUpdate, by the frame's time. One system serves one runtime; it is
/// installed when the first animated component is created there and removes itself when the
/// last one is gone.
class AnimationSystem : public System {
public:
    /// An empty system for a runtime (the runtime makes and owns it: see For).
    explicit AnimationSystem(Runtime& runtime) : runtime_(&runtime) {}

    /// The system of a runtime, created and installed when it has none (nullptr without a runtime).
    static AnimationSystem* For(Runtime* runtime);
    /// The system of a runtime, or nullptr when none is installed.
    static AnimationSystem* Find(const Runtime* runtime);

    /// Number of animated components registered (enabled or not).
    int componentCount() const { return static_cast<int>(components_.size()); }

    /// Advances and poses every animated component that is enabled and active.
    void AfterUpdate() override;

private:
    friend class AnimatedComponent;
    void Register(AnimatedComponent* c);
    void Unregister(AnimatedComponent* c);

    Runtime* runtime_;
    std::vector<AnimatedComponent*> components_;
};

} // namespace engine
