/*
 * Throws a grenade along a curved path and applies its blast. LaunchGrenade stores the damage and
 * starts Flight, which moves, turns and scales the object each frame and then starts Explosion;
 * that waits, calls Blast, plays the effect and destroys the grenade. Blast is static and takes
 * all it needs as arguments, so it also works without a grenade object.
 */
#include "game/weapons/Grenade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundCue.h"
#include "game/enemies/ScreenShacker.h"
#include "game/framework/ParticlePool.h"
#include "game/player/DamagePack.h"
#include "game/player/IDamageable.h"
#include "game/player/Player.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

Quaternion RandomRotation() {
    return Mathf::Euler(static_cast<float>(engine::Random::Range(0, 359)),
                        static_cast<float>(engine::Random::Range(0, 359)),
                        static_cast<float>(engine::Random::Range(0, 359)));
}
} // namespace

void Grenade::LaunchGrenade(Vector3 targetPosition, float damage) {
    // Kept in a field because Explosion reads it long after this call has returned.
    _damage = damage;
    StartCoroutine(Flight(targetPosition));
}

engine::Routine Grenade::Flight(Vector3 target) {
    const Vector3 start = transform()->position();
    const float height = engine::Random::Range(0.7f * dropHight, 1.5f * dropHight);
    // This is a control point, not the top of the path: the curve rises half as far. With both
    // ends at y 0 and height 2, the grenade is at y 1 when a = 0.5.
    middle_ = (start + target) * 0.5f + Vector3(0, 1, 0) * height;
    const Vector3 middle = middle_;
    const Quaternion from = RandomRotation();
    const Quaternion to = RandomRotation();
    float timer = 0;
    while (timer < kFlightTime) {
        timer = Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, kFlightTime);
        const float f = Mathf::Clamp01(timer / kFlightTime);
        const float a = Mathf::Clamp01(animationCurve.Evaluate(f));
        transform()->SetPosition(
            Mathf::Lerp(Mathf::Lerp(start, middle, a), Mathf::Lerp(middle, target, a), a));
        // Tumbling and size follow plain time f, not the curve progress a, so reshaping
        // animationCurve leaves them unchanged.
        transform()->SetRotation(Mathf::QuatLerp(from, to, f));
        const float size = Mathf::Lerp(0.0f, 1.0f, Mathf::Clamp01(scaleCurve.Evaluate(f)));
        transform()->SetLocalScale(Vector3(size));
        co_await engine::WaitForEndOfFrame();
    }
    StartCoroutine(Explosion());
}

void Grenade::Blast(Vector3 at, float damage, engine::LayerMask damageMask, engine::LayerMask pushMask) {
    const Vector3 up(0, 1, 0);
    const DamagePack pack(damage, Player::Instance());
    for (const engine::RaycastHit& hit :
         engine::Physics::SphereCastAll(at, kBlastRadius, up, kBlastReach, damageMask)) {
        // Damage dealt earlier in this loop may have destroyed a collider found by the sweep, so
        // each one is checked again before use.
        engine::Collider* collider = hit.collider;
        if (!collider || !collider->IsAlive() || collider->gameObject()->tag != "Enemy") continue;
        if (auto* damageable = collider->gameObject()->GetComponent<IDamageable>())
            damageable->TakeDamage(pack);
    }
    // The damage ran first, so the bodies of enemies the blast has just killed are loose by now.
    for (const engine::RaycastHit& hit :
         engine::Physics::SphereCastAll(at, kBlastRadius, up, kBlastReach, pushMask)) {
        if (!hit.collider || !hit.collider->IsAlive()) continue;
        engine::Rigidbody* body = hit.collider->attachedRigidbody();
        if (!body) continue;
        const Vector3 away = body->position() - at;
        const float length = glm::length(away);
        // A body exactly at the blast point has no direction; it gets a zero push instead of a
        // division by zero.
        const Vector3 direction = length < 0.00001f ? Vector3(0) : away / length;
        // VelocityChange ignores mass, so light and heavy bodies gain the same speed: a body 3 to
        // the right and 4 up gains (12,16,0).
        body->AddForce(direction * kBlastPush, engine::ForceMode::VelocityChange);
    }
}

engine::Routine Grenade::Explosion() {
    co_await engine::WaitForSeconds(explodeDelay);
    // Set before the damage is dealt, so code reached from Blast already sees HasExploded() as
    // true.
    exploded_ = true;
    SoundCues::Play(SoundCue::Explosion);
    if (ScreenShacker* shake = ScreenShacker::Instance()) shake->CreateShake(0.3f, 0.1f, 0.5f);
    const Vector3 here = transform()->position();
    Blast(here, _damage, layerMask, bodyPartlayerMask);
    if (explodeParticles) {
        if (ParticlePool* effect = ParticlePool::Play(*explodeParticles, here, 1, true))
            effect->transform()->SetRotation(Quaternion(1, 0, 0, 0));
    }
    // Comes last because the blast and the effect still need the grenade's position and settings.
    engine::Destroy(gameObject());
}
