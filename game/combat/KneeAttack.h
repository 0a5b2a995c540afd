#pragma once

#include "game/combat/PlayerMeleeMove.h"

/// The fighter's knee strike: fires "KneeAttack" and holds 0.25 s.
/// The clip's event lands the hit.
class KneeAttack : public PlayerMeleeMove {
public:
    /// Hits the nearest melee target for the fighter's damage (bound to the clip's event).
    void DealDamage();

    engine::Routine AttackAsync() override;

protected:
    void OnImpact() override { DealDamage(); }
};
