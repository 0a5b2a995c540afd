#include "game/level/FightFraming.h"

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The framing for a 540x960 view with a 50 degree field of view: the camera never stands so far
// that the fighter drops under its share of the screen, takes in every enemy when the span allows,
// and otherwise the fighter and the enemies nearest to it.
TEST(FightFramingTest, FitsTheFighterAndTheEnemiesNearestToItWithinTheFightersLeastSize) {
    engine::testing::World world;
    FightFraming& framing = *world.Create("Camera")->AddComponent<FightFraming>();
    const float perUnit = std::tan(25.0f * 3.14159265f / 180.0f) * 540.0f / 960.0f; // half width per unit
    const float farthest = framing.FarthestDistance();
    EXPECT_NEAR(framing.fighterHeight / (2 * farthest * std::tan(25.0f * 3.14159265f / 180.0f)),
                framing.minFighterShare, 1e-4f);
    struct Case {
        float fighter;
        std::vector<float> enemies;
        std::vector<float> inView;  // must fit
        std::vector<float> outside; // left out (too far for the fighter's size)
    };
    const Case cases[] = {
        {0, {}, {0}, {}},
        {-3, {-2.2f}, {-3, -2.2f}, {}},
        {-3, {2.0f}, {-3, 2.0f}, {}},       // a gunner standing off
        {-4, {-3, 5.4f}, {-4, -3}, {5.4f}}, // one just spawned far away
        {1, {-1.5f, 3.5f, 9.0f}, {1, -1.5f, 3.5f}, {9.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fighter);
        const FightFraming::Frame f = framing.FrameFor(c.fighter, c.enemies);
        EXPECT_LE(f.distance, farthest + 1e-4f);
        EXPECT_GE(f.distance, framing.nearDistance - 1e-4f);
        const float centre = c.fighter + f.shiftX, half = f.distance * perUnit;
        for (float x : c.inView) {
            EXPECT_LE(std::abs(x - centre), half - framing.sideMargin + 1e-3f) << x << " is cut";
        }
        for (float x : c.outside)
            EXPECT_GT(std::abs(x - centre), half - framing.sideMargin) << x;
        EXPECT_GT(f.centreY, 0) << "the view's centre is above the feet";
    }
}

} // namespace
