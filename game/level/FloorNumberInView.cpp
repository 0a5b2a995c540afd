/*
 * Slides the object along x in LateUpdate so that it stays in the camera's view, starting from the
 * resting offset saved in Start.
 */
#include "game/level/FloorNumberInView.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

void FloorNumberInView::Start() {
    restX_ = transform()->localPosition().x;
}

void FloorNumberInView::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    engine::Transform* parent = transform()->parent();
    if (!camera || !parent) return;
    const engine::Vector3 eye = camera->transform()->position();
    const float depth = transform()->position().z - eye.z;
    if (depth <= 0) return;
    const float half =
        depth * std::tan(engine::Mathf::Deg2Rad * camera->fieldOfView * 0.5f) * camera->aspect();
    // At depth 10, a 60 degree field of view and aspect 0.5, half is about 2.89; the defaults then
    // leave 1.73 - 0.45 = 1.28 to each side.
    const float room = half * viewShare - halfWidth;
    const float floorX = parent->position().x;
    // Where it is painted when that is in view; else as near to it as the view and the facade allow.
    float x = floorX + restX_;
    // Without positive room the bounds would be reversed, so the view limit is skipped.
    if (room > 0) x = engine::Mathf::Clamp(x, eye.x - room, eye.x + room);
    // Applied last, so the facade's limit wins over the view's.
    x = engine::Mathf::Clamp(x, floorX - reach, floorX + reach);
    engine::Vector3 local = transform()->localPosition();
    local.x = x - floorX;
    transform()->SetLocalPosition(local);
}
