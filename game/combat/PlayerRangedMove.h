#pragma once

#include "engine/core/Types.h"
#include "game/combat/Attack.h"
#include "game/player/IDamageable.h"

class Player;
class PlayerAutoMovement;

/// What the fighter's ranged and thrown moves share: their icons, the fighter's hub and movement,
/// the wait for a target in the range volume, and holding and turning the fighter while they play.
class PlayerRangedMove : public Attack {
public:
    /// Icon while the move is active.
    const engine::Sprite* activeIcon = nullptr;
    /// Icon at rest.
    const engine::Sprite* baseIcon = nullptr;

    const engine::Sprite* ActiveIcon() const override { return activeIcon; }
    const engine::Sprite* BaseIcon() const override { return baseIcon; }

    /// Takes the fighter's hub and movement.
    void Start() override;

protected:
    /// Waits until the attacker reports a range target (asked once per frame) and stores it in `target`.
    engine::Routine WaitForRangeTarget(engine::Ref<IDamageable>* target);
    /// Holds the fighter in a forced stop.
    void Hold();
    /// Releases the forced stop.
    void Release();
    /// Turns the fighter towards the camera.
    void FaceCamera();
    /// Turns the fighter along the unit vector from this move to the target.
    void FaceTowards(IDamageable* target);
    /// The unit vector from this move's position to a point (zero when they coincide).
    engine::Vector3 DirectionTo(engine::Vector3 point) const;

    /// The fighter's hub.
    engine::Ref<Player> _player;
    /// The fighter's movement.
    engine::Ref<PlayerAutoMovement> _playerAutoMovement;
};
