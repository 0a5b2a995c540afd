/*
 * Carries a dropped pickup to the fighter and then starts a power weapon. DropItem launches the
 * Fly coroutine, which moves the pickup once per frame, calls the virtual Activate on arrival and
 * then destroys the pickup. Each override here finds its manager by tag and starts the weapon's
 * loop on it; a missing runtime, object or component turns the activation into a no-op.
 */
#include "game/weapons/CollectAndActivateItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/player/Player.h"
#include "game/weapons/BladeManager.h"
#include "game/weapons/BoxGlovesManager.h"
#include "game/weapons/PowerWeaponSupport.h"
#include "game/weapons/RocketLauncherManager.h"

using engine::Mathf;
using engine::Vector3;

namespace {
template <typename M> M* TaggedManager(const char* tag) {
    engine::Runtime* rt = engine::Runtime::Current();
    engine::GameObject* go = rt ? rt->FindWithTag(tag) : nullptr;
    return go ? go->GetComponent<M>() : nullptr;
}
} // namespace

void CollectAndActivateItem::DropItem() {
    StartCoroutine(Fly());
}

engine::Routine CollectAndActivateItem::Fly() {
    const Vector3 start = transform()->position();
    // Where the fighter stands; kept when it dies during the flight, so the pickup lands there.
    Vector3 fighter = start;
    if (Player* p = LiveFighter()) fighter = p->transform()->position();
    float timer = 0;
    while (timer < kFlightTime) {
        // The clamp makes the last step end exactly at kFlightTime, so the curve is read at 1
        // before the loop ends.
        timer = Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, kFlightTime);
        if (Player* p = LiveFighter()) fighter = p->transform()->position();
        const float c = Mathf::Clamp01(dropCurve.Evaluate(timer / kFlightTime));
        // The control point is over the fighter at the start height, so the pickup moves sideways
        // first and falls late: from (0,4,0) to (2,0,0), c = 0.5 gives (1.5,3,0).
        const Vector3 control(fighter.x, start.y, fighter.z);
        transform()->SetPosition(
            Mathf::Lerp(Mathf::Lerp(start, control, c), Mathf::Lerp(control, fighter, c), c));
        co_await engine::WaitForEndOfFrame();
    }
    Activate();
    engine::Destroy(gameObject());
}

void BladeManagerActivator::Activate() {
    // The loop runs on the manager because Fly destroys the pickup right after this call.
    if (auto* manager = TaggedManager<BladeManager>("BladeManager"))
        manager->StartCoroutine(manager->DoOneLoop());
}

void BoxGloveManagerActivator::Activate() {
    if (auto* manager = TaggedManager<BoxGlovesManager>("BoxGloveManager"))
        manager->StartCoroutine(manager->DoOnOneLoop());
}

void RocketManagerActivator::Activate() {
    if (auto* manager = TaggedManager<RocketLauncherManager>("RocketManager"))
        manager->StartCoroutine(manager->DoOneLoop());
}
