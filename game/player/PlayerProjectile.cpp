/*
 * Launches, moves and retires a bullet. Fire takes one from the pool and places it, but it only
 * starts to move once LoadDirection has stored the aim and started the Flight coroutine. The
 * flight ends either by its timer or by a hit in OnTriggerEnter, and both ways lead through
 * Finish.
 */
#include "game/player/PlayerProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerAutoMovement.h"

using engine::Vector3;

namespace {
constexpr float kPlayerKnockBack = 0.5f;
}

PlayerProjectile* PlayerProjectile::Fire(const engine::Prefab<PlayerProjectile>& prefab, const Vector3& at,
                                         const engine::Quaternion& rotation) {
    PlayerProjectile* bullet = Get(prefab, true);
    if (!bullet) return nullptr;
    bullet->transform()->SetParent(nullptr, false);
    bullet->transform()->SetPosition(at);
    bullet->transform()->SetRotation(rotation);
    return bullet;
}

void PlayerProjectile::LoadDirection(Vector3 direction, const DamagePack& damagePack) {
    Vector3 p = transform()->position();
    transform()->SetPosition(Vector3(p.x, p.y, 0));
    _direction = direction;
    _damagePack = damagePack;
    // A pooled bullet still carries the flag from its last hit; left set, it would make
    // OnTriggerEnter ignore every touch.
    hit_ = false;
    // An earlier flight still running would move the bullet a second time each frame and finish it
    // too soon.
    StopCoroutine(flight_);
    flight_ = StartCoroutine(Flight());
}

engine::Routine PlayerProjectile::Flight() {
    float timer = 0;
    while (timer < lifeTime) {
        const float dt = engine::Time::deltaTime();
        timer = engine::Mathf::Clamp(timer + dt, 0.0f, lifeTime);
        const Vector3 p = transform()->position();
        // At speed 20 a frame of 0.02 s moves the bullet 0.4 units. MoveTowards stops at p +
        // _direction, so one step can't be longer than the direction vector.
        transform()->SetPosition(engine::Mathf::MoveTowards(p, p + _direction, dt * speed));
        co_await engine::WaitForEndOfFrame();
    }
    Finish();
}

void PlayerProjectile::Finish() {
    if (OnDestroyEvent)
        gameObject()->SetActive(false); // back to the pool
    else
        engine::Destroy(gameObject());
}

void PlayerProjectile::OnTriggerEnter(engine::Collider& other) {
    if (hit_) return;
    engine::GameObject* target = other.gameObject();
    if (target->tag != attackingType) return;
    IDamageable* damageable = target->GetComponent<IDamageable>();
    if (target->tag == "Player") {
        if (auto* movement = target->GetComponent<PlayerAutoMovement>())
            movement->ApplyKnockBack(_direction, kPlayerKnockBack);
    }
    // The hit point goes in before the damage, so the enemy already has it when TakeDamage runs.
    if (auto* enemy = dynamic_cast<Enemy*>(damageable)) enemy->UpdateHitPoint(transform()->position());
    if (damageable) damageable->TakeDamage(_damagePack);
    // A target with the right tag uses up the bullet even when it has no IDamageable.
    hit_ = true;
    StopCoroutine(flight_);
    Finish();
}
