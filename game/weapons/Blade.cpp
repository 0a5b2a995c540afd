/*
 * Deals damage and plays a scale pulse when something enters the blade's trigger. The damage is
 * cached in _damage, read at Start and again on each ValueChangedEvent, so a cut doesn't query the
 * stats. OnTriggerEnter sorts contacts by tag: body parts get a push, enemies start the pulse and
 * are hurt if alive.
 */
#include "game/weapons/Blade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/SkillDataHolder.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/player/PlayerStats.h"
#include "game/weapons/PowerWeaponSupport.h"

using engine::Vector3;

void Blade::Start() {
    if (skillDataHolder) {
        skillDataHolder->ValueChangedEvent.Add(this, &Blade::OnValueChanged);
        subscribed_ = true;
    }
    OnValueChanged();
}

void Blade::OnDestroy() {
    if (subscribed_ && skillDataHolder)
        skillDataHolder->ValueChangedEvent.Remove(this, &Blade::OnValueChanged);
}

void Blade::OnValueChanged() {
    _damage = playerStats ? playerStats->Damage() : 0.0f;
}

void Blade::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject()->tag;
    if (tag == "BodyPart") {
        // VelocityChange sets the kick as a speed, so heavy and light parts fly up alike.
        if (engine::Rigidbody* body = other.attachedRigidbody())
            body->AddForce(Vector3(0, engine::Random::Range(5.0f, 10.0f), 0),
                           engine::ForceMode::VelocityChange);
        return;
    }
    if (tag != "Enemy") return;
    // Two pulses at once would both write the scale, so a new cut replaces the running one.
    StopCoroutine(_scaleCoroutine);
    _scaleCoroutine = StartCoroutine(Pulse());
    auto* enemy = dynamic_cast<Enemy*>(DamageableOf(&other));
    if (enemy && enemy->IsAlive) enemy->TakeDamage(DamagePack(_damage, LiveFighter()));
}

engine::Routine Blade::Pulse() {
    const float length = scaleDuration;
    float timer = 0;
    // A scaleDuration of 0 skips the loop, so the division by length never meets a zero.
    while (timer < length) {
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, length);
        const float f = engine::Mathf::Clamp01(timer / length);
        const Vector3 one(1, 1, 1);
        // Computed from scale 1 and not from the present scale, so interrupted pulses don't add
        // up. With extraScale 1.3, a curve value of 0.5 gives 1.15.
        transform()->SetLocalScale(one + (one * extraScale - one) * scaleCurve.Evaluate(f));
        co_await engine::WaitForEndOfFrame();
    }
}
