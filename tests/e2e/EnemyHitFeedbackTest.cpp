// What a hit shows on the enemy's side, with the game's own enemy templates: a number, a health bar
// from the first hit, a squash on a heavy hit, and figures of a crowd drawn apart, while the bodies
// stay where the fight put them.

#include "game/enemies/EnemyHitFeedback.h"
#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "content/fight/FightTemplates.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLabel3D.h"
#include "engine/testing/World.h"
#include "game/enemies/Enemy.h"
#include "game/player/DamagePack.h"
#include "game/player/WorldTextToast.h"

#include "tests/support/FightDataTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Vector3;

struct EnemyHitFeedbackTest : testing_support::FightDataTest {
    EnemyHitFeedbackTest() : FightDataTest(11) {}
    Enemy* Spawn(float x) {
        Enemy* e = engine::Instantiate(content::LightBrawlerPrefab(), Vector3(x, 0, 0),
                                       engine::Quaternion(1, 0, 0, 0));
        e->LoadData(100, 5);
        return e;
    }
    static EnemyHitFeedback* Feedback(Enemy* e) { return e->gameObject()->GetComponent<EnemyHitFeedback>(); }
    std::vector<std::string> ShownNumbers() {
        std::vector<std::string> shown;
        for (WorldTextToast* toast : engine::FindObjectsOfType<WorldTextToast>())
            if (toast->gameObject()->name.rfind("HitNumber", 0) == 0 && toast->txtMessage)
                shown.push_back(toast->txtMessage->text());
        return shown;
    }
};

TEST_F(EnemyHitFeedbackTest, AHitShowsItsNumberAndTheBarWhichDrainsAndAHeavyHitSquashesOnlyTheFigure) {
    Enemy* foe = Spawn(2);
    world.Step(2);
    EnemyHitFeedback* feedback = Feedback(foe);
    ASSERT_NE(feedback, nullptr);
    EXPECT_FALSE(feedback->BarShown()) << "no bar before the first hit";
    const Vector3 body = foe->transform()->position();
    const Vector3 rest = feedback->figure->localScale();

    foe->TakeDamage(DamagePack(12.5f, nullptr)); // light: 12.5 of 100
    world.Step();
    EXPECT_TRUE(feedback->BarShown());
    EXPECT_EQ(ShownNumbers(), std::vector<std::string>{"12.5"});
    EXPECT_EQ(feedback->DrawnScale(), rest) << "a light hit does not squash";
    world.Step(30);
    EXPECT_NEAR(feedback->BarFill(), 0.875f, 0.01f) << "the bar drains to the health";

    foe->TakeDamage(DamagePack(40, nullptr)); // heavy
    world.Step(3);
    EXPECT_LT(feedback->DrawnScale().y, rest.y * 0.97f) << "squashed";
    EXPECT_GT(feedback->DrawnScale().x, rest.x * 1.03f);
    EXPECT_EQ(feedback->figure->localScale(), rest) << "between frames the fight sees the rest pose";
    world.Step(30);
    EXPECT_EQ(feedback->DrawnScale(), rest) << "springs back";
    EXPECT_FLOAT_EQ(foe->transform()->position().x, body.x) << "the body is not moved";
}

TEST_F(EnemyHitFeedbackTest, ACrowdAtOneSpotIsDrawnApartOnlyWhileDrawing) {
    std::vector<Enemy*> crowd = {Spawn(1.0f), Spawn(1.0f), Spawn(1.1f)};
    world.Step(60);
    std::vector<float> drawn;
    float largest = 0;
    for (Enemy* e : crowd) {
        EnemyHitFeedback* f = Feedback(e);
        // Drawn at its body plus the nudge; between frames the figure is back on its body.
        EXPECT_NEAR(f->figure->position().x, e->transform()->position().x, 1e-4f);
        largest = std::max(largest, std::abs(f->Nudge()));
        drawn.push_back(e->transform()->position().x + f->Nudge());
    }
    EXPECT_GT(largest, 0.05f);
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_GT(std::abs(drawn[i] - drawn[j]), 0.5f) << i << " and " << j << " still overlap";
}

TEST_F(EnemyHitFeedbackTest, TheNudgeIsHalfOfEachOverlapAwayFromTheNeighbourAndCapped) {
    using Others = std::vector<std::pair<float, int>>;
    struct Case {
        float x;
        int order;
        Others others;
        float nudge;
    };
    const Case cases[] = {
        {0, 0, {}, 0},
        {0, 0, {{2.0f, 1}}, 0},       // far enough apart
        {0, 0, {{0.5f, 1}}, -0.125f}, // overlap 0.25, half of it, to the left
        {0.5f, 1, {{0, 0}}, 0.125f},  // its neighbour goes the other way
        {0, 0, {{0, 1}}, -0.375f},    // same spot: the lower order goes left
        {0, 1, {{0, 0}}, 0.375f},
        {0, 1, {{0.1f, 0}, {-0.1f, 2}}, 0},            // squeezed equally from both sides
        {0, 0, {{0, 1}, {0.1f, 2}, {0.2f, 3}}, -0.4f}, // capped
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EnemyHitFeedback::CrowdNudge(c.x, c.order, c.others, 0.75f, 0.4f), c.nudge, 1e-5f)
            << c.x << " among " << c.others.size();
}

} // namespace
