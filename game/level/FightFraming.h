#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Camera;
class CameraFollow;
} // namespace engine

/// Frames the fight for a tall phone screen: the camera comes close enough that the fighter stays
/// large, pulls back (up to that limit) and slides sideways so that the fighter and the enemies of
/// its floor fit, and keeps the fighter in the upper part so that the screen's lower part holds the
/// game screen's buttons over the floor. Only the camera moves: nothing of the fight changes.
class FightFraming : public engine::Component {
public:
    /// The follow camera whose framing shift is set.
    engine::Ref<engine::CameraFollow> follow;
    /// The camera, for its field of view and aspect.
    engine::Ref<engine::Camera> camera;
    /// The fighter's height in world units.
    float fighterHeight = 1.7f;
    /// The least share of the screen's height the fighter takes (the camera comes no farther).
    float minFighterShare = 0.155f;
    /// Distance from the play line when the fight is close together.
    float nearDistance = 10.2f;
    /// Room kept beside the outermost bodies, world units.
    float sideMargin = 0.55f;
    /// Height on the screen of the fighter's feet, as a share from the bottom edge.
    float feetHeight = 0.27f;
    /// Enemies within this height of the fighter's feet count as on its floor.
    float floorReach = 2.5f;

    /// The farthest the camera may stand from the play line.
    float FarthestDistance() const;
    /// The framing for a fighter at `fighterX` with enemies at `enemyXs`: x shift from the fighter
    /// and distance from the play line. Every body fits when the span allows; otherwise the fighter
    /// and the enemies nearest to it do.
    struct Frame {
        float shiftX = 0;
        float distance = 0;
        /// Height of the view's centre above the fighter's feet, at the play line.
        float centreY = 0;
    };
    Frame FrameFor(float fighterX, const std::vector<float>& enemyXs) const;

    /// Frames the first view at once (no glide in from the unframed one).
    void Start() override;
    void Update() override;
};
