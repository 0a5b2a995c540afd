#include "game/enemies/RemainsOutOfSight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

void RemainsOutOfSight::Watch(engine::GameObject* remains) {
    if (remains && !remains->GetComponent<RemainsOutOfSight>()) remains->AddComponent<RemainsOutOfSight>();
}

void RemainsOutOfSight::Start() {
    for (engine::Rigidbody* body : gameObject()->GetComponentsInChildren<engine::Rigidbody>())
        bodies_.emplace_back(body);
}

void RemainsOutOfSight::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || bodies_.empty()) return;
    for (const auto& ref : bodies_) {
        const engine::Rigidbody* body = ref.get();
        if (!body) continue;
        const engine::Vector3 seen = camera->WorldToViewportPoint(body->transform()->position());
        if (seen.z <= 0 || seen.y >= -kMargin) return; // still in sight, or near enough to come back
    }
    engine::Destroy(gameObject());
}
