/*
 * Moves its own transform towards the target's position plus two offsets, one axis at a time, with
 * a spring whose speed carries over between frames. Start and SnapToTarget jump there and zero
 * that speed, so the next glide begins from rest.
 */
#include "engine/render/CameraFollow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

Vector3 CameraFollow::DesiredPosition() const {
    Transform* t = target.get();
    return t ? t->position() + offset + framing : transform()->position();
}

void CameraFollow::SnapToTarget() {
    if (!target) return;
    transform()->SetPosition(DesiredPosition());
    velocity_ = Vector3(0, 0, 0);
    if (lookAtTarget) transform()->LookAt(target->position());
}

float CameraFollow::Glide(float position, float goal, float& velocity, float smoothTime, float deltaTime) {
    if (smoothTime <= 0.0f || deltaTime <= 0.0f) {
        // A zero step with smoothing on keeps the speed, so the glide resumes where it was.
        if (smoothTime <= 0.0f) velocity = 0;
        return smoothTime <= 0.0f ? goal : position;
    }
    // The spring's closed form over the step (stable for any step length); `smoothTime` is about
    // the time to close most of the gap.
    const float omega = 6.0f / smoothTime;
    const float gap = position - goal;
    const float decay = std::exp(-omega * deltaTime);
    const float temp = (velocity + omega * gap) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    // From rest with gap 1, smoothTime 0.6 and a 0.1 s step, omega is 10, temp 1 and decay about
    // 0.37, leaving about 0.74 of the gap.
    return goal + (gap + temp) * decay;
}

void CameraFollow::Start() {
    SnapToTarget();
}

void CameraFollow::LateUpdate() {
    if (!target) return;
    const float dt = Time::deltaTime();
    Vector3 pos = transform()->position();
    const Vector3 goal = DesiredPosition();
    for (int i = 0; i < 3; ++i)
        pos[i] = Glide(pos[i], goal[i], velocity_[i], damping[i], dt);
    transform()->SetPosition(pos);
    if (lookAtTarget) transform()->LookAt(target->position());
}

} // namespace engine
