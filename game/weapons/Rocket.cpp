/*
 * Moves a rocket along a line fixed at launch, then applies its blast. LoadProjectile stores the
 * damage and reads the target's position once, Fly moves the rocket there over a computed time,
 * and Explode runs when that time is up. The blast sweeps twice, first to deal damage and then to
 * push bodies, and destroys the rocket last.
 */
#include "game/weapons/Rocket.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundCue.h"
#include "game/enemies/ScreenShacker.h"
#include "game/framework/ParticlePool.h"
#include "game/player/IDamageable.h"
#include "game/player/Player.h"
#include "game/weapons/PowerWeaponSupport.h"

using engine::Mathf;
using engine::Vector3;

void Rocket::LoadProjectile(IDamageable* target, float damage) {
    _target = target;
    _damage = damage;
    const Vector3 start = transform()->position();
    const Vector3 end = target ? target->Transform()->position() : start;
    StartCoroutine(Fly(end));
}

engine::Routine Rocket::Fly(Vector3 end) {
    const Vector3 start = transform()->position();
    // A distance of 5 at speed 10 gives 0.5 seconds. A speed of 0 or less gives 0, which avoids
    // the division and skips the flight loop, so the rocket explodes where it stands.
    flightTime_ = rocketSpeed > 0 ? Mathf::Distance(start, end) / rocketSpeed : 0.0f;
    const float length = flightTime_;
    transform()->SetRotation(Mathf::LookRotation(Mathf::Normalize(end - start), Vector3(0, 1, 0)));
    float timer = 0;
    while (timer < length) {
        timer = Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, length);
        const float f = Mathf::Clamp01(timer / length);
        // The curve reshapes progress but not the flight time, and clamping its value keeps the
        // rocket between start and end even if the curve overshoots.
        transform()->SetPosition(Mathf::Lerp(start, end, Mathf::Clamp01(speedCurve.Evaluate(f))));
        co_await engine::WaitForEndOfFrame();
    }
    Explode();
}

void Rocket::Explode() {
    SoundCues::Play(SoundCue::Explosion);
    const Vector3 at = transform()->position();
    if (explosion)
        if (ParticlePool* blast = ParticlePool::Play(*explosion, at, 0.7f, true))
            blast->transform()->SetRotation(transform()->rotation());

    if (ScreenShacker* shake = ScreenShacker::Instance()) shake->CreateShake(0.3f, 0.1f, 0.5f);
    // The fighter may have died during the flight; the blast then still deals its damage, with
    // null passed as the fighter.
    const DamagePack pack(_damage, LiveFighter());
    for (const engine::RaycastHit& hit :
         engine::Physics::SphereCastAll(at, damageRange, Vector3(0, 1, 0), damageRange, layerMask)) {
        if (!hit.collider || hit.collider->gameObject()->tag != "Enemy") continue;
        if (IDamageable* d = DamageableOf(hit.collider)) d->TakeDamage(pack);
    }
    for (const engine::RaycastHit& hit :
         engine::Physics::SphereCastAll(at, damageRange, Vector3(0, 1, 0), damageRange, bodyPartlayerMask)) {
        if (!hit.collider) continue;
        engine::Rigidbody* body = hit.collider->attachedRigidbody();
        engine::Transform* bodyAt = hit.transform();
        if (!body || !bodyAt) continue;
        const Vector3 away = bodyAt->position() - at;
        const float length = glm::length(away);
        // A body at the blast centre has no direction to be pushed in, so it gets a zero vector
        // instead of a division by almost nothing. Elsewhere the push is 20 at any distance.
        const Vector3 direction = length < 0.00001f ? Vector3(0) : away / length;
        body->AddForce(direction * 20.0f, engine::ForceMode::VelocityChange);
    }
    engine::Destroy(gameObject());
}
