/*
 * Plays pooled effects and gives each back when its time is up. Play takes a copy through the
 * inherited Get, places it and starts its systems; CountDown schedules Finish, which stops them
 * and fires OnDestroyEvent, the callback Pool installed to queue the copy again. A copy played
 * with Auto false stays out until CountDown or Finish is called.
 */
#include "game/framework/ParticlePool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/Pool.h"

namespace {
// An effect may be several systems (a blast's smoke with its fire and sparks under it): all of them
// play and stop together, the main one first.
template <typename Action> void ForEachSystem(ParticlePool& copy, Action action) {
    if (copy.Particle) action(*copy.Particle);
    // The search can return the main system as well, so it is skipped here; otherwise the action
    // would run on it twice.
    for (engine::ParticleSystem* ps : copy.gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
        if (ps != copy.Particle.get()) action(*ps);
}
void PlaySystem(engine::ParticleSystem& ps) {
    ps.Play();
}
void StopSystem(engine::ParticleSystem& ps) {
    ps.Stop();
}
} // namespace

ParticlePool* ParticlePool::Play(const engine::Prefab<ParticlePool>& prefab, const engine::Vector3& pos,
                                 float size, bool Auto) {
    ParticlePool* copy = Get(prefab, true);
    if (!copy) return nullptr;
    if (!copy->pool) copy->pool = Pool::GetPool(prefab);
    // Finish called directly leaves its Invoke pending, and with Auto false CountDown would not
    // cancel it, so the old timer could end this new use early.
    copy->CancelInvoke(); // a copy handed out again starts a fresh life
    copy->transform()->SetLocalScale(engine::Vector3(size, size, size));
    copy->transform()->SetLocalPosition(pos);
    ForEachSystem(*copy, PlaySystem);
    if (Auto) copy->CountDown();
    return copy;
}

void ParticlePool::PlayOneTimeUse() {
    CountDown();
    ForEachSystem(*this, PlaySystem);
}

void ParticlePool::CountDown() {
    CancelInvoke();
    Invoke([this] { Finish(); }, ParticleDuration);
}

void ParticlePool::Finish() {
    ForEachSystem(*this, StopSystem);
    if (OnDestroyEvent) OnDestroyEvent();
}

void ParticlePool::Attach(engine::Transform* target) {
    transform()->SetParent(target, false);
    transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
    transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    transform()->SetLocalScale(engine::Vector3(1, 1, 1));
}

void ParticlePool::SetForward(const engine::Vector3& Direction) {
    transform()->SetRotation(engine::Mathf::LookRotation(Direction, engine::Vector3(0, 1, 0)));
}

// OnDisable is empty here, so deactivating a new copy would not queue it; firing the event does.
void ParticlePool::ObjectInitiated() {
    if (OnDestroyEvent) OnDestroyEvent();
}
