/*
 * Converts points between world, viewport and screen space, and picks the main camera from the
 * enabled ones. World conversions go through viewport space, and the screen variants add only a
 * scaling by the screen size. Matrices are rebuilt from the transform and the public fields on
 * each call, so there is no cached state to refresh after a change.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera* Camera::main() {
    const auto all = RenderList<Camera>::All();
    for (Camera* c : all)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

float Camera::aspect() const {
    return Screen::aspect();
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Only position and rotation go in, so the object's scale does not stretch the view.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // These are half extents: a size of 5 at aspect 2 shows 10 units of height and 20 of
        // width.
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    // Behind the camera the perspective divide flips the point, as it does for any projection.
    float w = orthographic ? 1.0f : (clip.w != 0.0f ? clip.w : 1e-6f);
    // Maps -1..1 to 0..1, so the centre lands on 0.5. The z comes from camera space, not clip
    // space, because ViewportToWorldPoint needs a real distance to undo the projection.
    return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    // Half the view's height at that distance. With a 90 degree field of view and z = 10 the
    // tangent is 1, so the top edge lies 10 units above the centre.
    float halfH = orthographic ? orthographicSize : viewport.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    Vector3 view(ndcX * halfH * aspect(), ndcY * halfH, viewport.z);
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(view, 1.0f));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return Vector3(screen.x / static_cast<float>(Screen::width()),
                   screen.y / static_cast<float>(Screen::height()), screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return Vector3(viewport.x * static_cast<float>(Screen::width()),
                   viewport.y * static_cast<float>(Screen::height()), viewport.z);
}

void Camera::OnEnable() {
    RenderList<Camera>::Add(this);
}
void Camera::OnDisable() {
    RenderList<Camera>::Remove(this);
}

} // namespace engine
