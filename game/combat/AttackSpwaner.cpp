/*
 * Hands out one move template per call and wraps round: with three moves, index runs 0, 1, 2, 0.
 */
#include "game/combat/AttackSpwaner.h"

#include "engine/core/Debug.h"
#include "game/combat/PlayerAttacker.h"

void AttackSpwaner::AddAttack() {
    if (attacks.empty()) {
        engine::Debug::LogWarning("AttackSpwaner on '" + gameObject()->name + "' has no moves to hand out");
        return;
    }
    // The index and list are public, so an index left out of range restarts at 0.
    if (index < 0 || index >= static_cast<int>(attacks.size())) index = 0;
    if (playerAttacker && attacks[static_cast<size_t>(index)])
        playerAttacker->AddAttack(*attacks[static_cast<size_t>(index)]);
    ++index;
    if (index >= static_cast<int>(attacks.size())) index = 0;
}
