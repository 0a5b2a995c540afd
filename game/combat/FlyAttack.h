#pragma once

#include "game/combat/PlayerMeleeMove.h"

/// The fighter's flying kick: fires "FlyAttack" and holds 1.1 s.
/// The clip's event lands the hit.
class FlyAttack : public PlayerMeleeMove {
public:
    /// Hits the nearest melee target for the fighter's damage (bound to the clip's event).
    void FlyDamage();

    engine::Routine AttackAsync() override;

protected:
    void OnImpact() override { FlyDamage(); }
};
