/*
 * Waits for a range target as a cue only, then throws at points around the move's own position.
 * The fighter stays held from before the throw until half a second after the last drop wait.
 */
#include "game/combat/GrenadeAttack.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/player/Player.h"
#include "game/player/PlayerStats.h"
#include "game/weapons/Grenade.h"

#include <vector>

using engine::Vector3;

Vector3 GrenadeAttack::GetSpawnPosition(Vector3 p, int i, int n, float s) {
    // For n = 3 and s = 2.5 the x offsets are -2.5, 0 and 2.5; a single grenade lands on p.
    return Vector3(p.x + s * static_cast<float>(i) - s * static_cast<float>(n - 1) * 0.5f, p.y, p.z);
}

void GrenadeAttack::Start() {
    PlayerRangedMove::Start();
    if (Player* hub = _player.get()) _anim = hub->gameObject()->GetComponent<engine::Animator>();
}

engine::Routine GrenadeAttack::AttackAsync() {
    engine::Ref<IDamageable> target;
    co_await WaitForRangeTarget(&target);
    Hold();
    FaceCamera();
    if (engine::Animator* anim = _anim.get()) anim->Play("ThrowGrenade");
    const Vector3 from = transform()->position();
    // The points are fixed before the first wait, so movement during the throw does not shift
    // them.
    std::vector<Vector3> points;
    for (int i = 0; i < grenadeCount; ++i)
        points.push_back(GetSpawnPosition(from, i, grenadeCount, throwDistance));
    const float damage = playerStats ? playerStats->Damage() : 0.0f;
    for (const Vector3& point : points) {
        if (grenade) {
            if (Grenade* g =
                    engine::Instantiate(*grenade, transform()->position(), engine::Quaternion(1, 0, 0, 0)))
                g->LaunchGrenade(point, damage);
        }
        // This also follows the last grenade: three take 0.3 s.
        co_await engine::WaitForSeconds(dropRate);
    }
    AttackActivatedEvent.Raise(0.5f);
    co_await engine::WaitForSeconds(0.5f);
    Release();
}
