/*
 * Keeps a list of remains with their rigidbodies and, after each update, destroys those whose
 * bodies have all dropped below the view. Watch adds entries; AfterUpdate drops them once the
 * remains are destroyed, here or elsewhere.
 */
#include "game/enemies/RemainsOutOfSight.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

#include <algorithm>

void RemainsOutOfSight::Watch(engine::GameObject* remains) {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt || !remains) return;
    RemainsOutOfSight& self = rt->Get<RemainsOutOfSight>();
    rt->AddSystem(&self);
    Watched w{engine::Ref<engine::GameObject>(remains), {}};
    for (engine::Rigidbody* body : remains->GetComponentsInChildren<engine::Rigidbody>(true))
        w.bodies.emplace_back(body);
    self.watched_.push_back(std::move(w));
}

void RemainsOutOfSight::AfterUpdate() {
    if (watched_.empty()) return;
    const engine::Camera* camera = engine::Camera::main();
    const auto outOfSight = [camera](const Watched& w) {
        // With no camera or no bodies there is nothing to judge by, so the remains are kept.
        if (!camera || w.bodies.empty()) return false;
        for (const auto& ref : w.bodies) {
            const engine::Rigidbody* body = ref.get();
            if (!body) continue;
            const engine::Vector3 seen = camera->WorldToViewportPoint(body->transform()->position());
            // The view's bottom edge is y = 0: a body at -0.1 keeps the remains, one at -0.2 does
            // not. Behind the camera (z <= 0) the height is meaningless, so that keeps them too.
            if (seen.z <= 0 || seen.y >= -kMargin) return false; // in sight, or near enough to come back
        }
        return true;
    };
    std::erase_if(watched_, [&](const Watched& w) {
        engine::GameObject* remains = w.remains.get();
        if (!remains) return true;
        if (!outOfSight(w)) return false;
        engine::Destroy(remains);
        return true;
    });
}
