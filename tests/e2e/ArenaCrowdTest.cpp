// How a line of enemies that reaches the fighter stands: a queue, one body behind the other, not a
// heap of bodies on one spot, and standing still instead of shoving back and forth.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "content/scenes/ArenaScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/testing/World.h"
#include "game/combat/ArenaReferee.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMovement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Sample {
    float x = 0;
    float radius = 0;
    bool standing = false; // neither walking nor being knocked back
};

struct CrowdFigures {
    float worstOverlap = 0;    // deepest overlap of two neighbours, as a share of the smaller body's width
    float shove = 0;           // how far standing enemies were moved, in units per standing enemy and second
    float worstOverlapAny = 0; // the same as worstOverlap, counting walkers and pushed enemies too
};

// Plays a fight nobody can lose or win (no damage, endless health) and watches the line for `seconds`
// once it has walked up to the fighter.
CrowdFigures WatchLine(int enemies, int heavyEvery, float seconds) {
    engine::testing::World world({.seed = 31});
    content::RegisterFightContent();
    std::string error;
    EXPECT_TRUE(content::LoadGameData(error)) << error;
    content::ArenaOptions options;
    options.enemies = enemies;
    options.heavyEvery = heavyEvery;
    options.healthScale = 1e6f;
    options.damageScale = 0;
    options.report = [](const std::string&) {};
    content::NextArena() = options;
    content::RegisterArenaScene();
    EXPECT_TRUE(world.LoadScene("Arena"));
    auto* referee = engine::FindObjectOfType<ArenaReferee>();
    CrowdFigures out;
    if (!referee) return out;
    // Long enough for the last of the line to have walked up (the line is about a unit per enemy).
    world.StepSeconds(3.0f + 0.3f * static_cast<float>(enemies));

    std::vector<Enemy*> line;
    for (const auto& e : referee->enemies)
        if (e) line.push_back(e.get());
    auto sample = [&] {
        std::vector<Sample> s;
        for (Enemy* e : line) {
            auto* ball = e->gameObject()->GetComponent<engine::SphereCollider>();
            auto* walk = e->gameObject()->GetComponent<EnemyMovement>();
            const bool standing =
                walk && !walk->IsKnockedBack() && !(walk->anim && walk->anim->GetBool("Running"));
            s.push_back({e->transform()->position().x, ball ? ball->radius : 0.0f, standing});
        }
        return s;
    };
    std::vector<Sample> last = sample();
    double moved = 0;
    int standingSteps = 0;
    const int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f < frames; ++f) {
        world.Step();
        std::vector<Sample> now = sample();
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i].standing && last[i].standing) {
                moved += std::abs(now[i].x - last[i].x);
                ++standingSteps;
            }
        std::vector<Sample> sorted = now;
        std::sort(sorted.begin(), sorted.end(), [](const Sample& a, const Sample& b) { return a.x < b.x; });
        for (size_t i = 1; i < sorted.size(); ++i) {
            const float reach = sorted[i].radius + sorted[i - 1].radius;
            const float overlap = reach - (sorted[i].x - sorted[i - 1].x);
            const float width = 2 * std::min(sorted[i].radius, sorted[i - 1].radius);
            out.worstOverlapAny = std::max(out.worstOverlapAny, overlap / width);
            if (!sorted[i].standing || !sorted[i - 1].standing) continue; // a push may carry one past
            out.worstOverlap = std::max(out.worstOverlap, overlap / width);
        }
        last = std::move(now);
    }
    out.shove = standingSteps == 0 ? 0.0f : static_cast<float>(moved / standingSteps * 60.0);
    std::printf("%d enemies: worst overlap %.3f of a body (%.3f counting walkers and pushed ones), standing "
                "enemies moved %.4f units/s\n",
                enemies, static_cast<double>(out.worstOverlap), static_cast<double>(out.worstOverlapAny),
                static_cast<double>(out.shove));
    world.runtime().DestroyAll();
    content::NextArena() = content::ArenaOptions{};
    engine::AssetDatabase::Clear();
    return out;
}

} // namespace

TEST(ArenaCrowd, ALineThatReachesTheFighterQueuesWithoutOverlapOrShoving) {
    struct Case {
        int enemies;
        int heavyEvery;
    };
    for (const Case c : {Case{6, 0}, Case{12, 3}, Case{40, 4}}) {
        SCOPED_TRACE(::testing::Message() << c.enemies << " enemies, heavy every " << c.heavyEvery);
        const CrowdFigures f = WatchLine(c.enemies, c.heavyEvery, 2.0f);
        EXPECT_LE(f.worstOverlap, 0.25f) << "neighbours stand apart, not on top of each other";
        EXPECT_LE(f.shove, 0.01f) << "a standing line stands still, nobody is shoved about";
    }
}
