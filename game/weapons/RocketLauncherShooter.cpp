/*
 * Runs an endless cycle of pausing, waiting for a target, firing and pausing again. With the
 * default pauses of 0.5 and 1 second, rockets leave at least about 1.5 seconds apart.
 */
#include "game/weapons/RocketLauncherShooter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "game/player/IDamageable.h"
#include "game/player/PlayerStats.h"
#include "game/weapons/NearestEnemyTracker.h"
#include "game/weapons/Rocket.h"

void RocketLauncherShooter::Start() {
    StartCoroutine(Firing());
}

bool RocketLauncherShooter::HaveTarget(IDamageable*& selected) const {
    // The nearest enemy is written out even when the result is false, so the caller may use it
    // only after true.
    selected = NearestEnemy(transform()->position());
    return selected &&
           engine::Mathf::Distance(transform()->position(), selected->Transform()->position()) <= attackRange;
}

engine::Routine RocketLauncherShooter::Firing() {
    while (true) {
        co_await engine::WaitForSeconds(lockDownDuration);
        IDamageable* selected = nullptr;
        co_await engine::WaitUntil([this, &selected] { return HaveTarget(selected); });
        if (rocketPrefab) {
            if (Rocket* rocket = engine::Instantiate(*rocketPrefab, transform()->position(),
                                                     engine::Quaternion(1, 0, 0, 0))) {
                // Damage is read at launch and stored in the rocket, so later stat changes do not
                // affect it in flight. Without stats it flies with 0 damage.
                rocket->LoadProjectile(selected, playerStats ? playerStats->Damage() : 0.0f);
                ++fired_;
            }
        }
        co_await engine::WaitForSeconds(fireRate);
    }
}
