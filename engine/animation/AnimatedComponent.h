#pragma once

#include "engine/core/Component.h"

namespace engine {

class AnimationSystem;
class Runtime;

/// Base of the components that the animation system advances every frame (Animator and
/// Animation). Creating one installs the animation system in the running engine.
class AnimatedComponent : public Component {
public:
    AnimatedComponent();
    ~AnimatedComponent() override;
    AnimatedComponent(const AnimatedComponent&) = delete;
    AnimatedComponent& operator=(const AnimatedComponent&) = delete;

    /// Advances playback by deltaTime seconds, poses the rig and delivers the events passed.
    virtual void Evaluate(float deltaTime) = 0;

    /// Advance on unscaled time (menus that animate while the game is paused or slowed).
    bool useUnscaledTime = false;

private:
    friend class AnimationSystem;
    AnimationSystem* system_ = nullptr;
    int systemIndex_ = -1;
};

} // namespace engine
