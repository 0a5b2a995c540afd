/*
 * Finds the closest registered enemy and keeps it as a target through events instead of a search
 * each frame. Registry changes and the target's destruction both lead to Refresh, which hands a
 * found enemy to SetTarget, the one place that moves the destroy subscription. TurnStep is
 * independent of the tracker and computes one frame of rotation.
 */
#include "game/weapons/NearestEnemyTracker.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/DamageableManager.h"

using engine::Mathf;
using engine::Vector3;

IDamageable* NearestEnemy(Vector3 from) {
    DamageableManager* registry = DamageableManager::Instance();
    const DamageableList* list = nullptr;
    if (!registry || !registry->HaveDamageable("Enemy", list)) return nullptr;
    IDamageable* best = nullptr;
    float bestDistance = 0;
    for (const auto& entry : *list) {
        IDamageable* d = entry.get();
        // An entry whose enemy is already gone reads as null.
        if (!d) continue;
        const float distance = Mathf::Distance(from, d->Transform()->position());
        if (!best || distance < bestDistance) {
            best = d;
            bestDistance = distance;
        }
    }
    return best;
}

engine::Quaternion TurnStep(engine::Quaternion current, Vector3 from, const IDamageable* target,
                            float turnSpeed) {
    engine::Quaternion goal = Mathf::Euler(0, 90, 0);
    if (target) goal = Mathf::LookRotation(Mathf::Normalize(target->Transform()->position() - from));
    // At 0.02 s and speed 10 the part covers 0.2 of the turn; at 0.2 s the product 2 is clamped to
    // 1, so a long frame lands on the goal and does not overshoot.
    return Mathf::QuatLerp(current, goal, Mathf::Clamp01(engine::Time::deltaTime() * turnSpeed));
}

void NearestEnemyTracker::Start(engine::Transform* owner) {
    owner_ = owner;
    if (DamageableManager* registry = DamageableManager::Instance()) {
        registry->AddDamageableEvent.Add(this, &NearestEnemyTracker::OnRegistryChanged);
        registry->RemoveDamageableEvent.Add(this, &NearestEnemyTracker::OnRegistryChanged);
        // Stays false when there is no registry, and Stop then has no registry events to remove.
        listening_ = true;
    }
    Refresh();
}

void NearestEnemyTracker::Stop() {
    // Done before the early return, because the target's subscription exists apart from the
    // registry's. A repeated Stop, as from the destructor, finds nothing left to undo.
    SetTarget(nullptr);
    if (!listening_) return;
    listening_ = false;
    if (DamageableManager* registry = DamageableManager::Instance()) {
        registry->AddDamageableEvent.Remove(this, &NearestEnemyTracker::OnRegistryChanged);
        registry->RemoveDamageableEvent.Remove(this, &NearestEnemyTracker::OnRegistryChanged);
    }
}

void NearestEnemyTracker::Refresh() {
    engine::Transform* owner = owner_.get();
    if (!owner) return;
    if (IDamageable* nearest = NearestEnemy(owner->position())) SetTarget(nearest);
}

void NearestEnemyTracker::SetTarget(IDamageable* target) {
    IDamageable* old = target_.get();
    // Refresh often finds the same enemy again; returning here keeps a single subscription on it.
    if (old == target) return;
    if (old) old->DamageableDestroyEvent().Remove(this, &NearestEnemyTracker::OnTargetDestroyed);
    target_ = target;
    if (target) target->DamageableDestroyEvent().Add(this, &NearestEnemyTracker::OnTargetDestroyed);
}

void NearestEnemyTracker::OnRegistryChanged(IDamageable*) {
    Refresh();
}

void NearestEnemyTracker::OnTargetDestroyed(IDamageable* destroyed, IDamageable*) {
    if (destroyed) destroyed->DamageableDestroyEvent().Remove(this, &NearestEnemyTracker::OnTargetDestroyed);
    // Cleared before Refresh, which leaves the target alone when no enemy is found and would
    // otherwise keep the destroyed one.
    target_.Reset();
    Refresh();
}
