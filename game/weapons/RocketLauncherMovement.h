#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"

class Player;

/// Keeps the launcher hovering at its place beside the fighter, bobbing up and down in endless cycles.
/// Once the fighter is gone the launcher stays where it is (still bobbing in place).
class RocketLauncherMovement : public engine::Behaviour {
public:
    /// The launcher's place relative to the fighter; its y is rewritten by the bobbing.
    engine::Vector3 offset{0, 0, 0};
    /// How fast the launcher catches up with its place (fraction per second).
    float followSpeed = 6;
    /// Only y is used: the bobbing amplitude.
    engine::Vector3 offsetRandomize{0, 0.25f, 0};
    /// Length of one bobbing cycle, seconds (above 0).
    float duration = 1.2f;
    /// Bobbing shape over one cycle (normalised time).
    engine::AnimationCurve offsetRandomizer;

    void Start() override;
    void Update() override;

private:
    engine::Routine Bobbing();

    engine::Ref<engine::Transform> _followTarget;
    engine::Ref<Player> fighter_;
};
