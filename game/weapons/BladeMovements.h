#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"

class Player;

/// Keeps a blade at its place beside the fighter, catching up smoothly. Once the fighter is gone the
/// blade stays where it is.
class BladeMovements : public engine::Component {
public:
    /// The blade's place relative to the fighter.
    engine::Vector3 offset{0, 0, 0};
    /// How fast the blade catches up (fraction per second).
    float followSpeed = 10;

    /// Sets the blade's place relative to the fighter (before the blade's first frame).
    void LoadFollowOffset(engine::Vector3 spawnOffset) { offset = spawnOffset; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> _followTarget;
    engine::Ref<Player> fighter_;
};

/// One catch-up step of a follower: from `position` towards `goal` by the fraction frame time × speed,
/// clamped to 0..1.
engine::Vector3 FollowStep(engine::Vector3 position, engine::Vector3 goal, float speed);
