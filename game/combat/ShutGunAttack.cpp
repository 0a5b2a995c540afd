/*
 * Shows the guns, lets them shoot side by side and hides them, holding the fighter throughout.
 */
#include "game/combat/ShutGunAttack.h"

#include "game/weapons/Shutgun.h"

engine::Routine ShutGunAttack::AttackAsync() {
    engine::Ref<IDamageable> target;
    co_await WaitForRangeTarget(&target);
    AttackActivatedEvent.Raise(1.25f);
    Hold();
    FaceCamera();
    float showLength = 0;
    // The last live gun sets the wait: a length of 0.5 gives 0.6 s.
    for (const auto& gun : shutGun)
        if (Shutgun* g = gun.get()) showLength = g->ShowShutGuns();
    co_await engine::WaitForSeconds(showLength * 1.2f);
    for (const auto& gun : shutGun)
        if (Shutgun* g = gun.get()) g->StartCoroutine(g->Shoot());
    Shutgun* first = shutGun.empty() ? nullptr : shutGun.front().get();
    // The first gun's timing stands for the whole group: 0.2 s times 5 shots waits 1 s.
    co_await engine::WaitForSeconds(first ? first->fireRate * static_cast<float>(first->shotCount) : 0.0f);
    co_await engine::WaitForSeconds(0.1f);
    for (const auto& gun : shutGun)
        if (Shutgun* g = gun.get()) g->HideShutGuns();
    Release();
}
