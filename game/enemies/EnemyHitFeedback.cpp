#include "game/enemies/EnemyHitFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/extensions/NumberFormat.h"
#include "game/player/DamagePack.h"
#include "game/player/WorldTextToast.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::Mathf;
using engine::Vector3;

namespace {

// The figures of the enemies now on screen, for the crowd nudge.
std::vector<EnemyHitFeedback*>& Crowd() {
    static std::vector<EnemyHitFeedback*> crowd;
    return crowd;
}

// Puts the drawn figures back at rest once the frame is drawn (a system's render hook runs after
// the renderer's, which was hooked first, and before the sequences of the frame's end).
class DrawnPoses : public engine::System {
public:
    std::vector<engine::Ref<EnemyHitFeedback>> posed;

    static DrawnPoses& Of() {
        engine::Runtime* runtime = engine::Runtime::Current();
        auto& poses = runtime->Get<DrawnPoses>();
        if (!poses.hooked_) {
            runtime->AddSystem(&poses);
            poses.hooked_ = true;
        }
        return poses;
    }
    void Render() override {
        for (const auto& ref : posed)
            if (EnemyHitFeedback* f = ref.get()) f->RestFigure();
        posed.clear();
    }

    // The living crowd along x, gathered once a frame and sorted, so each figure looks only at the
    // neighbours close enough to overlap it (a thousand enemies would otherwise each read every
    // other one's position every frame).
    struct Member {
        float x;
        int order;
        const EnemyHitFeedback* who;
    };
    const std::vector<Member>& Line(long long frame) {
        if (lineFrame_ != frame) {
            lineFrame_ = frame;
            line_.clear();
            for (const EnemyHitFeedback* member : Crowd())
                if (member->enemy && member->enemy->IsAlive)
                    line_.push_back({member->transform()->position().x, member->Order(), member});
            std::sort(line_.begin(), line_.end(), [](const Member& a, const Member& b) { return a.x < b.x; });
        }
        return line_;
    }

private:
    long long lineFrame_ = -1;
    std::vector<Member> line_;
    bool hooked_ = false;
};

int& NextOrder() {
    static int order = 0;
    return order;
}

constexpr float kBarWidth = 0.9f;
constexpr float kBarHeight = 0.11f;
const Color kBarBack(0.12f, 0.08f, 0.14f, 1);
const Color kHealthy(0.36f, 0.9f, 0.4f, 1);
const Color kHurt(1.0f, 0.3f, 0.22f, 1);

} // namespace

float EnemyHitFeedback::CrowdNudge(float x, int order, const std::vector<std::pair<float, int>>& others,
                                   float gap, float maxNudge) {
    float push = 0;
    for (const auto& [otherX, otherOrder] : others) {
        const float d = x - otherX;
        const float overlap = gap - std::abs(d);
        if (overlap <= 0) continue;
        const float side = d > 0 ? 1.0f : d < 0 ? -1.0f : (order < otherOrder ? -1.0f : 1.0f);
        push += side * overlap * 0.5f;
    }
    return Mathf::Clamp(push, -maxNudge, maxNudge);
}

void EnemyHitFeedback::Start() {
    order_ = NextOrder()++;
    if (engine::Transform* f = figure.get()) {
        figureScale_ = f->localScale();
        figurePosition_ = f->localPosition();
        drawnScale_ = figureScale_;
    }
    for (const auto& surface : surfaces)
        surfaceEmission_.push_back(surface ? surface->material()->emission : Color(0, 0, 0, 0));
    BuildBar();
    if (Enemy* hub = enemy.get()) {
        hub->TakeDamageEvent.Add(this, &EnemyHitFeedback::OnHit);
        subscribed_ = hub;
    }
    if (EnemyHealth* h = health.get()) {
        h->HealthChangedEvent.Add(this, &EnemyHitFeedback::OnHealth);
        subscribedHealth_ = h;
        maximum_ = h->baseHealth;
    }
}

void EnemyHitFeedback::OnEnable() {
    Crowd().push_back(this);
}

void EnemyHitFeedback::OnDisable() {
    auto& crowd = Crowd();
    crowd.erase(std::remove(crowd.begin(), crowd.end(), this), crowd.end());
}

void EnemyHitFeedback::OnDestroy() {
    if (Enemy* hub = subscribed_.get()) hub->TakeDamageEvent.Remove(this, &EnemyHitFeedback::OnHit);
    if (EnemyHealth* h = subscribedHealth_.get())
        h->HealthChangedEvent.Remove(this, &EnemyHitFeedback::OnHealth);
}

// A thin bar of two flat boxes over the head, facing the camera, hidden until the first hit.
void EnemyHitFeedback::BuildBar() {
    auto* anchor = engine::GameObject::Create("HitFeedback", transform());
    anchor->transform()->SetLocalPosition({0, headHeight, 0});
    anchor_ = anchor->transform();
    auto makeBar = [&](const char* name, Color color, float z) {
        auto* go = engine::GameObject::Create(name, anchor->transform());
        go->transform()->SetLocalPosition({0, 0, z});
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = engine::PrimitiveMesh::Box;
        r->material()->color = color;
        r->visible = false;
        return r;
    };
    barBack_ = makeBar("HealthBarBack", kBarBack, 0);
    barBack_->size = Vector3(kBarWidth + 0.06f, kBarHeight + 0.06f, 0.02f);
    barFill_renderer_ = makeBar("HealthBarFill", kHealthy, -0.02f);
    barFill_renderer_->size = Vector3(kBarWidth, kBarHeight, 0.02f);
}

void EnemyHitFeedback::OnHealth(float current, float maximum) {
    maximum_ = maximum;
    healthShare_ = maximum > 0 ? Mathf::Clamp01(current / maximum) : 0.0f;
    if (!barShown_ && healthShare_ < 1.0f) {
        barShown_ = true;
        barFill_ = 1.0f; // the bar appears full and drains to the new health
    }
}

void EnemyHitFeedback::OnHit(const DamagePack& damagePack) {
    if (hitNumber)
        if (auto* toast = PooledMonobehaviour::Get(*hitNumber, true)) {
            const Vector3 head = transform()->position() + Vector3(nudge_, headHeight + 0.25f, -0.3f);
            toast->transform()->SetPosition(head);
            toast->transform()->SetRotation(engine::Quaternion(1, 0, 0, 0));
            toast->LoadText(FormatGeneral(damagePack.Damage));
        }
    if (maximum_ > 0 && damagePack.Damage >= heavyShare * maximum_) squashAge_ = 0;
}

void EnemyHitFeedback::RestFigure() {
    posed_ = false;
    if (engine::Transform* f = figure.get()) {
        f->SetLocalScale(figureScale_);
        f->SetLocalPosition(figurePosition_);
    }
}

void EnemyHitFeedback::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    const Enemy* hub = enemy.get();
    const bool alive = hub && hub->IsAlive;

    // The crowd nudge: only living figures part; a falling one keeps where it was drawn.
    if (alive && moveFigure) {
        const float x = transform()->position().x;
        const auto& line = DrawnPoses::Of().Line(engine::Time::frameCount());
        using Member = DrawnPoses::Member;
        auto from = std::lower_bound(line.begin(), line.end(), x - crowdGap,
                                     [](const Member& m, float v) { return m.x < v; });
        std::vector<std::pair<float, int>>& others = neighbours_;
        others.clear();
        for (auto it = from; it != line.end() && it->x < x + crowdGap; ++it)
            if (it->who != this) others.emplace_back(it->x, it->order);
        const float goal = CrowdNudge(x, order_, others, crowdGap, maxNudge);
        nudge_ += (goal - nudge_) * (1.0f - std::exp(-dt * 10.0f));
    }

    // Squash on a heavy hit: wide and short at once, springing back with a small overshoot.
    squashAge_ = std::min(squashAge_ + dt, kSquashTime);
    const float t = squashAge_ / kSquashTime;
    const float squash = t < 1.0f ? std::sin(t * Mathf::PI) * (1.0f - t * 0.5f) : 0.0f;
    // The drawn pose, for this frame's drawing only: the figure is back at rest as soon as the frame
    // is drawn, so whatever the fight reads from it (bones, a ragdoll built at a death at the end of
    // the frame) sees the rest pose. A falling figure belongs to its death and is left alone.
    if (engine::Transform* f = figure.get(); f && alive && moveFigure) {
        drawnScale_ = Vector3(figureScale_.x * (1 + 0.22f * squash), figureScale_.y * (1 - 0.18f * squash),
                              figureScale_.z * (1 + 0.22f * squash));
        f->SetLocalScale(drawnScale_);
        f->SetLocalPosition(figurePosition_ + Vector3(nudge_, 0, 0));
        if (!posed_) {
            posed_ = true;
            DrawnPoses::Of().posed.emplace_back(this);
        }
    }
    const float flash = t < 1.0f ? 1.0f - t : 0.0f;
    if (flash > 0 || flashing_)
        for (std::size_t i = 0; i < surfaces.size() && i < surfaceEmission_.size(); ++i)
            if (engine::MeshRenderer* r = surfaces[i].get())
                r->material()->emission = Color::Lerp(surfaceEmission_[i], Color(1, 1, 1, 1), flash * 0.85f);
    flashing_ = flash > 0;

    // The bar: drains smoothly to the health, fades out shortly after the enemy is down.
    if (!alive) downAge_ += dt;
    const bool show = barShown_ && downAge_ < kBarLinger;
    barFill_ += (healthShare_ - barFill_) * (1.0f - std::exp(-dt * 14.0f));
    if (engine::Transform* a = anchor_.get()) a->SetLocalPosition({nudge_, headHeight, 0});
    if (engine::MeshRenderer* back = barBack_.get()) back->visible = show;
    if (engine::MeshRenderer* fill = barFill_renderer_.get()) {
        fill->visible = show && barFill_ > 0.005f;
        fill->size.x = kBarWidth * barFill_;
        fill->transform()->SetLocalPosition({-kBarWidth * 0.5f * (1.0f - barFill_), 0, -0.02f});
        fill->material()->color = Color::Lerp(kHurt, kHealthy, healthShare_);
        if (flash > 0)
            fill->material()->color = Color::Lerp(fill->material()->color, Color(1, 1, 1, 1), flash);
    }
}
