#include "engine/render/CameraFollow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

Vector3 CameraFollow::DesiredPosition() const {
    Transform* t = target.get();
    return t ? t->position() + offset : transform()->position();
}

void CameraFollow::SnapToTarget() {
    if (!target) return;
    transform()->SetPosition(DesiredPosition());
    if (lookAtTarget) transform()->LookAt(target->position());
}

void CameraFollow::Start() {
    SnapToTarget();
}

void CameraFollow::LateUpdate() {
    if (!target) return;
    float dt = Time::deltaTime();
    Vector3 pos = transform()->position();
    Vector3 goal = DesiredPosition();
    for (int i = 0; i < 3; ++i) {
        if (damping[i] <= 0.0f)
            pos[i] = goal[i];
        else
            pos[i] += (goal[i] - pos[i]) * (1.0f - std::exp(-dt * 3.0f / damping[i]));
    }
    transform()->SetPosition(pos);
    if (lookAtTarget) transform()->LookAt(target->position());
}

} // namespace engine
