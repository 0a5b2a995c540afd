/*
 * Holds and turns the fighter once a range target appears, then waits for the harpoon's own
 * routine before releasing him.
 */
#include "game/combat/HarponAttack.h"

#include "game/weapons/Harpon.h"

engine::Routine HarponAttack::AttackAsync() {
    engine::Ref<IDamageable> target;
    co_await WaitForRangeTarget(&target);
    Hold();
    FaceTowards(target.get());
    AttackActivatedEvent.Raise(1.0f);
    if (Harpon* h = harpon.get()) co_await h->ShootHarpoon(target.get());
    FaceCamera();
    Release();
}
