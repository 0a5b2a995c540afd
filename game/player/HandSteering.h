#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Animator;
class BoxCollider;
class Rigidbody;
class Transform;
} // namespace engine
class InputProvider;
class PlayerAutoMovement;
class PlayerColliderScaler;
class PlayerHandMovement;

/// The "steer by hand" choice of the settings menu put to work on the fighter: while a floor is
/// being fought (enemies are registered) and the switch is on, the fighter carries a
/// PlayerHandMovement and a PlayerColliderScaler instead of running its automatic movement; between
/// floors (the walk to the elevator) it walks by itself again. The attacker fights by itself
/// throughout.
class HandSteering : public engine::Component {
public:
    /// Stored-settings key of the switch (integer, 1 on; off when absent).
    static inline const std::string prefKey = "SteerByHand";
    /// Whether the switch is on.
    static bool IsOn();
    /// Stores the switch.
    static void SetOn(bool on);

    /// The automatic movement that hand steering replaces during a fight.
    engine::Ref<PlayerAutoMovement> autoMovement;
    /// The fighter's rigid body (free along x while steered by hand).
    engine::Ref<engine::Rigidbody> body;
    /// Receives "Running" from the hand steering.
    engine::Ref<engine::Animator> anim;
    /// The visual model the hand steering turns.
    engine::Ref<engine::Transform> graphics;
    /// The camera's aim point.
    engine::Ref<engine::Transform> lookPoint;
    /// The box that stretches while the fighter runs under hand steering.
    engine::Ref<engine::BoxCollider> runCollider;
    /// Source of the drag joystick.
    InputProvider* inputProvider = nullptr;
    /// Running speed under hand steering, units per second.
    float moveSpeed = 10;
    /// How fast the look point follows under hand steering.
    float lookPointSpeed = 3;

    /// Whether the fighter is steered by hand right now.
    bool IsSteering() const { return static_cast<bool>(_hand); }
    /// The hand steering in use (null while the fighter walks by itself).
    PlayerHandMovement* HandMovement() const { return _hand.get(); }

    void Update() override;

private:
    bool FloorInPlay() const;
    void Begin();
    void End();
    engine::Ref<PlayerHandMovement> _hand;
    engine::Ref<PlayerColliderScaler> _scaler;
};

namespace engine {
class Image;
class Sprite;
} // namespace engine

/// The settings menu's "steer by hand" switch: flips and stores HandSteering's choice and shows it.
class HandSteeringToggle : public engine::Component {
public:
    /// Shows the switch's state.
    engine::Ref<engine::Image> icon;
    /// Shown while the switch is on.
    const engine::Sprite* onSprite = nullptr;
    /// Shown while the switch is off.
    const engine::Sprite* offSprite = nullptr;

    /// Flips and stores the switch.
    void OnClick();

    void Awake() override;

private:
    void Show();
};
