#include "game/framework/ParticlePool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/Pool.h"

ParticlePool* ParticlePool::Play(const engine::Prefab<ParticlePool>& prefab, const engine::Vector3& pos,
                                 float size, bool Auto) {
    ParticlePool* copy = Get(prefab, true);
    if (!copy) return nullptr;
    if (!copy->pool) copy->pool = Pool::GetPool(prefab);
    copy->CancelInvoke(); // a copy handed out again starts a fresh life
    copy->transform()->SetLocalScale(engine::Vector3(size, size, size));
    copy->transform()->SetLocalPosition(pos);
    if (copy->Particle) copy->Particle->Play();
    if (Auto) copy->CountDown();
    return copy;
}

void ParticlePool::PlayOneTimeUse() {
    CountDown();
    if (Particle) Particle->Play();
}

void ParticlePool::CountDown() {
    CancelInvoke();
    Invoke([this] { Finish(); }, ParticleDuration);
}

void ParticlePool::Finish() {
    if (Particle) Particle->Stop();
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

void ParticlePool::ObjectInitiated() {
    if (OnDestroyEvent) OnDestroyEvent();
}
