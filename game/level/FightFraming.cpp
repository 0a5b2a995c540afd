#include "game/level/FightFraming.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollow.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

namespace {

// Half the visible height per unit of distance, and the width per height.
float HalfHeightPerUnit(const engine::Camera* camera) {
    return std::tan(engine::Mathf::Deg2Rad * (camera ? camera->fieldOfView : 50.0f) * 0.5f);
}
float Aspect(const engine::Camera* camera) {
    return camera ? camera->aspect() : 540.0f / 960.0f;
}

} // namespace

float FightFraming::FarthestDistance() const {
    return fighterHeight / (2.0f * minFighterShare * HalfHeightPerUnit(camera.get()));
}

FightFraming::Frame FightFraming::FrameFor(float fighterX, const std::vector<float>& enemyXs) const {
    const float perUnit = HalfHeightPerUnit(camera.get()) * Aspect(camera.get()); // half width per unit
    const float farthest = FarthestDistance();
    const float nearest = std::min(nearDistance, farthest);
    const float maxHalf = farthest * perUnit - sideMargin;

    // Take in the enemies nearest to the fighter first, as long as they fit.
    std::vector<float> xs = enemyXs;
    std::sort(xs.begin(), xs.end(),
              [fighterX](float a, float b) { return std::abs(a - fighterX) < std::abs(b - fighterX); });
    float lo = fighterX, hi = fighterX;
    for (float x : xs) {
        const float newLo = std::min(lo, x), newHi = std::max(hi, x);
        if ((newHi - newLo) * 0.5f > maxHalf) continue;
        lo = newLo;
        hi = newHi;
    }
    const float half = (hi - lo) * 0.5f + sideMargin;
    Frame frame;
    frame.distance = engine::Mathf::Clamp(half / perUnit, nearest, farthest);
    frame.shiftX = (lo + hi) * 0.5f - fighterX;
    const float halfHeight = frame.distance * HalfHeightPerUnit(camera.get());
    frame.centreY = halfHeight * (1.0f - 2.0f * feetHeight);
    return frame;
}

void FightFraming::Start() {
    Update();
    if (engine::CameraFollow* f = follow.get()) f->SnapToTarget();
}

void FightFraming::Update() {
    engine::CameraFollow* f = follow.get();
    const Player* fighter = Player::Instance();
    if (!f || !fighter) return;
    const engine::Vector3 at = fighter->transform()->position();
    std::vector<float> xs;
    for (const Enemy* e : engine::FindObjectsOfType<Enemy>())
        if (e->IsAlive && std::abs(e->transform()->position().y - at.y) < floorReach)
            xs.push_back(e->transform()->position().x);
    const Frame frame = FrameFor(at.x, xs);
    // The follow offset already stands the camera back; the shift is measured from the look point,
    // which leads the fighter a little, so the shift is taken from the fighter's own x.
    const engine::Vector3 look = f->target ? f->target->position() : at;
    // The camera looks down a little: its centre ray meets the play line lower than the camera.
    const engine::Vector3 forward = f->transform()->forward();
    const float drop = forward.z > 0.01f ? -forward.y / forward.z * frame.distance : 0.0f;
    f->framing =
        engine::Vector3(at.x + frame.shiftX - look.x, at.y + frame.centreY + drop - look.y - f->offset.y,
                        -frame.distance - f->offset.z);
}
