#pragma once

#include "game/combat/PlayerMeleeMove.h"

/// The fighter's punch: blends the attack layer in, fires "Punch", holds 0.4 s and blends out.
/// The clip's event lands the hit.
class SimplePunch : public PlayerMeleeMove {
public:
    /// Hits the nearest melee target for the fighter's damage (bound to the clip's event).
    void DealDamage();

    engine::Routine AttackAsync() override;

protected:
    void OnImpact() override { DealDamage(); }
};
