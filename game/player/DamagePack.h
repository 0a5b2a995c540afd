#pragma once

#include "engine/core/Object.h"
#include "game/player/IDamageable.h"

/// One hit: made fresh for every hit and never kept by the receiver.
struct DamagePack {
    /// Who dealt the hit (may be empty); passed on as the killer when the hit is fatal.
    engine::Ref<IDamageable> Attacker;
    /// Health points to remove.
    float Damage = 0;

    DamagePack() = default;
    /// A hit of `damage` points dealt by `attacker`.
    DamagePack(float damage, IDamageable* attacker) : Attacker(attacker), Damage(damage) {}
};
