/*
 * Shoots a hook at an enemy, drags the enemy in and draws the rope between them. ShootHarpoon runs
 * Launch to its end and then Pull, while a subscription to the target's destroy event brings the
 * hook home if the target dies in between. The target is held as a Ref and read again after waits,
 * since it can vanish between frames. HarponRope works separately, reading the two end transforms
 * each frame.
 */
#include "game/weapons/Harpon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/enemies/EnemyMovement.h"
#include "game/player/DamagePack.h"
#include "game/player/Player.h"

#include <cmath>

using engine::Mathf;
using engine::Vector3;

namespace {
constexpr float kHookedWait = 0.35f;
constexpr float kHookKnockBack = 0.5f;
// Points 0 to 10, which gives ten segments; the divisor 10 in HarponRope::Update must change along
// with this count.
constexpr int kRopePoints = 11;

EnemyMovement* MovementOf(IDamageable* d) {
    engine::GameObject* go = d ? d->SceneObject() : nullptr;
    return go ? go->GetComponent<EnemyMovement>() : nullptr;
}

Vector3 Unit(Vector3 v) {
    const float length = glm::length(v);
    return length < 0.00001f ? Vector3(0) : v / length;
}
} // namespace

engine::Routine Harpon::ShootHarpoon(IDamageable* damageable) {
    engine::Ref<IDamageable> target(damageable);
    if (damageable) {
        // One subscription is held at a time. Dropping the old one first also keeps a second shot
        // at the same enemy from registering the handler twice.
        if (IDamageable* old = subscribed_.get())
            old->DamageableDestroyEvent().Remove(this, &Harpon::OnDamageableDestroyed);
        damageable->DamageableDestroyEvent().Add(this, &Harpon::OnDamageableDestroyed);
        subscribed_ = damageable;
    }
    co_await Launch(target);
    co_await Pull(target);
}

void Harpon::OnDamageableDestroyed(IDamageable* damageable, IDamageable*) {
    damageable->DamageableDestroyEvent().Remove(this, &Harpon::OnDamageableDestroyed);
    // The destroyed enemy may not be the current target, and then the current subscription must
    // stay.
    if (subscribed_.get() == damageable) subscribed_.Reset();
    ReturnHook();
}

void Harpon::ReturnHook() {
    if (engine::Transform* hook = harpon.get()) {
        hook->SetParent(transform(), false);
        hook->SetLocalPosition(Vector3(0));
    }
}

void Harpon::OnDestroy() {
    if (IDamageable* d = subscribed_.get())
        d->DamageableDestroyEvent().Remove(this, &Harpon::OnDamageableDestroyed);
    // A hook out in the world when the harpoon goes must not stay behind on its own.
    if (engine::Transform* hook = harpon.get(); hook && !hook->IsChildOf(transform()))
        engine::Destroy(hook->gameObject());
}

engine::Routine Harpon::Launch(engine::Ref<IDamageable> target) {
    IDamageable* enemy = target.get();
    // With no target Launch ends at once, and Pull then just returns the hook.
    if (!enemy || !enemy->Transform()) co_return;
    // Holds the enemy still, because the hook flies to an end point fixed below; Pull releases it
    // with ForceStop(false).
    if (EnemyMovement* m = MovementOf(enemy)) m->ForceStop(true);
    const Vector3 toEnemy = Unit(enemy->Transform()->position() - transform()->position());
    engine::Transform* hook = harpon.get();
    // Only x is kept, so the hook points along the x axis whatever the enemy's height or depth.
    if (hook) hook->SetRotation(Mathf::LookRotation(Vector3(toEnemy.x, 0, 0), Vector3(0, 1, 0)));
    const Vector3 start = transform()->position();
    const Vector3 end = enemy->Transform()->position() + Vector3(0, 1, 0);
    float timer = 0;
    while (timer < duration) {
        timer = Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        const float f = Mathf::Clamp01(timer / duration);
        if (engine::Transform* h = harpon.get())
            h->SetPosition(Mathf::Lerp(start, end, Mathf::Clamp01(launchCurve.Evaluate(f))));
        co_await engine::WaitForEndOfFrame();
    }
    // The enemy may have died during the flight, so the pointer taken before the loop can't be
    // used.
    enemy = target.get();
    if (enemy && !enemy->IsDead()) {
        enemy->TakeDamage(DamagePack(0, Player::Instance()));
        // Parented with its world position kept, so the hook travels with the enemy during the
        // knock-back.
        if (engine::Transform* h = harpon.get()) h->SetParent(enemy->Transform(), true);
        if (EnemyMovement* m = MovementOf(enemy)) m->ApplyKnockBack(kHookKnockBack);
    }
    co_await engine::WaitForSeconds(kHookedWait);
}

engine::Routine Harpon::Pull(engine::Ref<IDamageable> target) {
    IDamageable* enemy = target.get();
    if (enemy && !enemy->IsDead()) {
        if (EnemyMovement* m = MovementOf(enemy)) m->ResetKnockBack();
        engine::Transform* hook = harpon.get();
        // Detached first: as a child of the enemy the hook would also be moved by the enemy's own
        // pull.
        if (hook) hook->SetParent(nullptr, true);
        const Vector3 hookStart = hook ? hook->position() : transform()->position();
        const Vector3 hookEnd = transform()->position();
        const Vector3 enemyStart = enemy->Transform()->position();
        const Vector3 side = Unit(enemyStart - transform()->position());
        // The end spot lies one unit from the harpoon towards the enemy, at the enemy's own
        // height. Harpoon (0,1,0) and enemy (3,1,4) give side (0.6,0,0.8) and the end (0.6,1,0.8).
        const Vector3 enemyEnd(hookEnd.x + side.x, enemyStart.y, hookEnd.z + side.z);
        float timer = 0;
        while (timer < pullDuration) {
            timer = Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, pullDuration);
            const float p = Mathf::Clamp01(pullCurve.Evaluate(Mathf::Clamp01(timer / pullDuration)));
            if (engine::Transform* h = harpon.get()) h->SetPosition(Mathf::Lerp(hookStart, hookEnd, p));
            enemy = target.get();
            // Leaves the loop but not the routine, so ReturnHook below still runs.
            if (!enemy || enemy->IsDead()) break;
            enemy->Transform()->SetPosition(Mathf::Lerp(enemyStart, enemyEnd, p));
            co_await engine::WaitForEndOfFrame();
        }
        enemy = target.get();
        if (enemy && !enemy->IsDead()) {
            if (EnemyMovement* m = MovementOf(enemy)) m->ForceStop(false);
        }
    }
    // Reached with or without a living target; repeating it after the destroy handler has run
    // changes nothing, as it sets the same parent and position.
    ReturnHook();
}

void HarponRope::Start() {
    // The line needs its points allocated before Update sets them by index.
    if (engine::LineRenderer* line = lineRenderer.get()) line->SetPositionCount(kRopePoints);
}

void HarponRope::Update() {
    engine::LineRenderer* line = lineRenderer.get();
    engine::Transform* from = mainParent.get();
    engine::Transform* to = harponHook.get();
    if (!line || !from || !to) return;
    const Vector3 a = from->position();
    const Vector3 b = to->position();
    line->SetPosition(0, a);
    _value += engine::Time::deltaTime() * bounceSpeed;
    const float sag = bounceMaxDistance * std::sin(_value);
    // A negative sine lifts the middle above the straight line, which makes the swing. The curve
    // follows half the control point's offset: level ends at y 0 and sag 0.25 put point 5 at y
    // -0.125.
    const Vector3 middle = (a + b) * 0.5f + Vector3(0, -1, 0) * sag;
    for (int i = 1; i < kRopePoints; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        line->SetPosition(i, Mathf::Lerp(Mathf::Lerp(a, middle, t), Mathf::Lerp(middle, b, t), t));
    }
}
