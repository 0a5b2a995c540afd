#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Types.h"

#include <vector>

namespace engine {
class MeshRenderer;
class Transform;
} // namespace engine
class Enemy;
class EnemyHealth;
class WorldTextToast;
struct DamagePack;

/// What the player sees of a fight on the enemy's side, all of it drawn only: a number over the
/// enemy for each hit it takes, a health bar that appears at the first hit, a squash and a white flash
/// on heavy hits, and the drawn figure nudged sideways so that a crowd at one spot reads as separate
/// bodies. The enemy's physics body, position and hit volumes are never moved.
class EnemyHitFeedback : public engine::Component {
public:
    /// The hub whose hits are shown.
    engine::Ref<Enemy> enemy;
    /// Its health (the bar follows it).
    engine::Ref<EnemyHealth> health;
    /// The drawn figure (squashed and nudged); its own scale and position are the rest pose.
    engine::Ref<engine::Transform> figure;
    /// The figure's surfaces, flashed white on a heavy hit.
    std::vector<engine::Ref<engine::MeshRenderer>> surfaces;
    /// The pooled hit number.
    const engine::Prefab<WorldTextToast>* hitNumber = nullptr;
    /// Height of the bar and the numbers above the feet.
    float headHeight = 2.1f;
    /// Share of the maximum health from which a hit counts as heavy.
    float heavyShare = 0.3f;
    /// Drawn figures closer than this along the floor are nudged apart (world units).
    float crowdGap = 0.75f;
    /// The farthest a figure is nudged from its body.
    float maxNudge = 0.5f;
    /// Whether the figure may be nudged and squashed. Off for an enemy whose figure carries what
    /// the fight reads (a gunner's shots leave from the muzzle in its hand): it stays on its body.
    bool moveFigure = true;

    /// Whether the health bar shows.
    bool BarShown() const { return barShown_; }
    /// The bar's drawn fill, 0 to 1 (eases towards the health).
    float BarFill() const { return barFill_; }
    /// The figure's sideways nudge now.
    float Nudge() const { return nudge_; }
    /// The figure's scale as last drawn (between frames the figure is back at its rest scale).
    engine::Vector3 DrawnScale() const { return drawnScale_; }
    /// Seconds a squash and a flash last.
    static constexpr float kSquashTime = 0.2f;
    /// Seconds the bar stays after the enemy is down.
    static constexpr float kBarLinger = 0.35f;

    /// Where a figure at `x` is drawn in a crowd at `others` (the other figures' body positions), as
    /// a nudge: half of each overlap with a closer neighbour, away from it, at most `maxNudge`.
    /// Equal positions part by `order` against each neighbour's (lower goes left).
    static float CrowdNudge(float x, int order, const std::vector<std::pair<float, int>>& others, float gap,
                            float maxNudge);

    /// Puts the figure back at its rest pose (done for every figure once each frame is drawn).
    void RestFigure();
    /// Breaks ties between figures at one spot (the order they came in).
    int Order() const { return order_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnHit(const DamagePack& damagePack);
    void OnHealth(float current, float maximum);
    void BuildBar();

    engine::Ref<Enemy> subscribed_;
    engine::Ref<EnemyHealth> subscribedHealth_;
    engine::Ref<engine::Transform> anchor_;
    engine::Ref<engine::MeshRenderer> barBack_;
    engine::Ref<engine::MeshRenderer> barFill_renderer_;
    engine::Vector3 figureScale_{1, 1, 1};
    engine::Vector3 figurePosition_{0, 0, 0};
    engine::Vector3 drawnScale_{1, 1, 1};
    std::vector<engine::Color> surfaceEmission_;
    float healthShare_ = 1;
    float barFill_ = 1;
    float maximum_ = 0;
    float squashAge_ = kSquashTime;
    float downAge_ = 0;
    float nudge_ = 0;
    bool barShown_ = false;
    bool flashing_ = false;
    bool posed_ = false;
    int order_ = 0;
    // Kept between frames so the crowd nudge allocates nothing once warm.
    std::vector<std::pair<float, int>> neighbours_;
};
