#pragma once

#include "game/combat/AnimEvent.h"
#include "game/combat/Attack.h"

#include <memory>

namespace engine {
class Animator;
}
class Player;
class PlayerStats;

/// What the fighter's striking moves share: their stats, the animation hook that times the hit,
/// their icons, and the hit itself on the nearest melee target.
class PlayerMeleeMove : public Attack {
public:
    /// Source of the hit damage.
    PlayerStats* playerStats = nullptr;
    /// The hook the move registers with the fighter's animation-event dispatcher; it calls the move's
    /// hit operation from the start (templates name it and may add more callbacks).
    std::shared_ptr<AnimEvent> animEvent = std::make_shared<AnimEvent>();

    PlayerMeleeMove();
    /// Icon while the move is active.
    const engine::Sprite* activeIcon = nullptr;
    /// Icon at rest.
    const engine::Sprite* baseIcon = nullptr;

    const engine::Sprite* ActiveIcon() const override { return activeIcon; }
    const engine::Sprite* BaseIcon() const override { return baseIcon; }

    /// Registers the hook with the fighter and takes the fighter's animator.
    void Start() override;

protected:
    /// The move's hit operation, run by the animation hook.
    virtual void OnImpact() = 0;
    /// Hits the nearest melee target for the fighter's damage; false (and nothing) when none is in reach.
    bool HitNearestMeleeTarget();
    /// Waits until the attacker reports a melee target (asked once per frame, from the next frame).
    engine::Routine WaitForMeleeTarget();
    /// Fires an animator trigger of the fighter.
    void FireTrigger(const char* trigger);

    /// The fighter's hub.
    engine::Ref<Player> _player;
    /// The fighter's animator.
    engine::Ref<engine::Animator> _anim;
};
