/*
 * Keeps a list of the damageables inside a trigger volume and damages all of them with each shot.
 * Entering the volume adds a target and subscribes to its destroy event; leaving or being
 * destroyed undoes both. The damage is cached and refreshed when the skill data reports a change.
 * A second component moves its object to a followed point every frame.
 */
#include "game/weapons/Shutgun.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundCue.h"
#include "game/combat/SimpleTrigger.h"
#include "game/combat/SkillDataHolder.h"
#include "game/enemies/EnemyMovement.h"
#include "game/player/DamagePack.h"
#include "game/player/Player.h"
#include "game/player/PlayerStats.h"

#include <algorithm>

namespace {
constexpr float kShotKnockBack = 1.0f;
}

void Shutgun::Start() {
    if (skillDataHolder) skillDataHolder->ValueChangedEvent.Add(this, &Shutgun::OnValueChanged);
    OnValueChanged();
    if (engine::GameObject* g = graphics.get()) g->transform()->SetLocalScale(engine::Vector3(0));
    if (SimpleTrigger* t = trigger.get()) {
        t->EnterTriggerEvent.Add(this, &Shutgun::OnEnter);
        t->ExitTriggerEvent.Add(this, &Shutgun::OnExit);
    }
    subscribed_ = true;
}

void Shutgun::OnDestroy() {
    // If Start never ran, no handlers were added and there is nothing to remove.
    if (!subscribed_) return;
    if (skillDataHolder) skillDataHolder->ValueChangedEvent.Remove(this, &Shutgun::OnValueChanged);
    if (SimpleTrigger* t = trigger.get()) {
        t->EnterTriggerEvent.Remove(this, &Shutgun::OnEnter);
        t->ExitTriggerEvent.Remove(this, &Shutgun::OnExit);
    }
    // Targets can outlive the gun, so its handler is taken off each one; otherwise their destroy
    // events would call into a gun that no longer exists.
    for (const auto& ref : _inRangeTargets)
        if (IDamageable* d = ref.get())
            d->DamageableDestroyEvent().Remove(this, &Shutgun::OnDamageableDestroyed);
    _inRangeTargets.clear();
}

void Shutgun::OnValueChanged() {
    // A fighter's damage of 10 gives 2 per shot; without stats the shots deal 0.
    _damage = playerStats ? playerStats->Damage() / 5.0f : 0.0f;
}

void Shutgun::OnEnter(engine::Collider* other) {
    if (!other || other->gameObject()->tag != attackingType) return;
    IDamageable* d = other->gameObject()->GetComponent<IDamageable>();
    if (!d || d->IsDead()) return;
    _inRangeTargets.emplace_back(d);
    d->DamageableDestroyEvent().Add(this, &Shutgun::OnDamageableDestroyed);
}

void Shutgun::OnExit(engine::Collider* other) {
    if (!other || other->gameObject()->tag != attackingType) return;
    // Leaving is handled like destruction, since both must unsubscribe and drop the entry. The
    // second argument is unused there, so null will do.
    if (IDamageable* d = other->gameObject()->GetComponent<IDamageable>()) OnDamageableDestroyed(d, nullptr);
}

void Shutgun::OnDamageableDestroyed(IDamageable* damageable, IDamageable*) {
    damageable->DamageableDestroyEvent().Remove(this, &Shutgun::OnDamageableDestroyed);
    auto it = std::find_if(_inRangeTargets.begin(), _inRangeTargets.end(),
                           [damageable](const engine::Ref<IDamageable>& r) { return r.get() == damageable; });
    // Finding no entry is normal: a target that was already dead on entering was never listed, yet
    // its exit still arrives here.
    if (it != _inRangeTargets.end()) _inRangeTargets.erase(it);
}

float Shutgun::ShowShutGuns() {
    engine::Animation* a = anim.get();
    if (!a) return 0;
    a->Play("ShowShutGun");
    return a->GetClipLength("ShowShutGun");
}

void Shutgun::HideShutGuns() {
    if (engine::Animation* a = anim.get()) a->Play("HideShutGun");
}

engine::Routine Shutgun::Shoot() {
    for (int i = 0; i < shotCount; ++i) {
        if (engine::Animation* a = anim.get()) {
            // Rewinding first makes each shot show its clip from the beginning, even if the
            // previous one has not finished.
            a->Rewind();
            a->Play("ShootShutGun");
        }
        DamageAllInRangeTarget();
        // The pause follows the last shot too, so 3 shots at 0.3 seconds take about 0.9 seconds,
        // in line with ShootDuration.
        co_await engine::WaitForSeconds(fireRate);
    }
}

void Shutgun::DamageAllInRangeTarget() {
    SoundCues::Play(SoundCue::Shotgun);
    const DamagePack pack(_damage, Player::Instance());
    // A hit may destroy its target, and the destroy handler then erases from _inRangeTargets.
    // Looping over a copy keeps the iteration valid, and the null check skips targets that went
    // away meanwhile.
    const std::vector<engine::Ref<IDamageable>> targets = _inRangeTargets;
    for (const auto& ref : targets) {
        IDamageable* target = ref.get();
        if (!target) continue;
        target->TakeDamage(pack);
        engine::GameObject* go = target->SceneObject();
        if (go && go->tag == "Enemy") {
            if (auto* movement = go->GetComponent<EnemyMovement>()) movement->ApplyKnockBack(kShotKnockBack);
        }
    }
}

void ShutGunMovement::Start() {
    // The point is chosen once: an assigned followPoint wins over the fighter's hip, and with
    // neither Update leaves the position unchanged.
    if (followPoint) {
        _followTarget = followPoint.get();
    } else if (Player* hub = Player::Instance()) {
        _followTarget = hub->playerHip.get();
    }
}

void ShutGunMovement::Update() {
    if (engine::Transform* target = _followTarget.get()) transform()->SetPosition(target->position());
}
