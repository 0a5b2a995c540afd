/*
 * Checks how the follow camera moves, first as a component stepped in a world and then through the
 * static Glide function alone. The component takes the target's position plus the offset as its
 * goal and eases towards it under its damping; Glide advances one value per call and keeps its
 * speed in a variable owned by the caller.
 */
#include "engine/render/CameraFollow.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::Vector3;

TEST(CameraFollowTest, StartsOnTheLookPointAndEasesAfterItWithTheOffset) {
    engine::testing::World world;
    auto* target = world.Create("Look Point")->transform();
    target->SetPosition(Vector3(2, 1, 0));
    auto* follow = world.Create("Camera")->AddComponent<engine::CameraFollow>();
    follow->target = target;
    follow->offset = Vector3(0, 2, -14);
    follow->damping = Vector3(0.3f);
    world.Step();
    // The goal is (2, 1, 0) + (0, 2, -14) = (2, 3, -14). It is reached exactly on the first step
    // in spite of the damping, so a scene does not open with the camera sliding in.
    EXPECT_EQ(follow->transform()->position(), Vector3(2, 3, -14));

    target->SetPosition(Vector3(8, 1, 0));
    world.Step();
    float x1 = follow->transform()->position().x;
    EXPECT_GT(x1, 2.0f);
    EXPECT_LT(x1, 8.0f);
    world.Step(60);
    EXPECT_NEAR(follow->transform()->position().x, 8.0f, 1e-3f);

    // Zero damping reaches the goal in a single step.
    follow->damping = Vector3(0);
    target->SetPosition(Vector3(-3, 1, 0));
    world.Step();
    EXPECT_EQ(follow->transform()->position(), Vector3(-3, 3, -14));

    follow->target = nullptr; // nothing to follow: stays put
    world.Step();
    EXPECT_EQ(follow->transform()->position(), Vector3(-3, 3, -14));
}

// A camera move eases in and out: its speed grows from rest to a peak some steps in, falls back to
// rest, and the camera never passes the goal; a zero smooth time is a cut.
TEST(CameraFollowTest, AGlideEasesInAndOutWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, dt;
    };
    for (const Case c :
         {Case{0, 10, 0.4f, 1 / 60.0f}, Case{5, -3, 0.25f, 1 / 60.0f}, Case{2, 2.5f, 1.0f, 0.05f}}) {
        SCOPED_TRACE(c.smoothTime);
        // Glide updates v through a reference, so the same variable must be passed on every step
        // of one move.
        float x = c.from, v = 0;
        // Multiplying by the direction lets the same checks serve both ways: from 5 to -3 it is
        // -1, so a falling x counts as forward.
        const float dir = c.to > c.from ? 1.0f : -1.0f;
        std::vector<float> speeds;
        // 400 steps are about 6.7 s at 1/60 and 20 s at 0.05, many times the smooth times, so the
        // move has settled by the end.
        for (int i = 0; i < 400; ++i) {
            x = engine::CameraFollow::Glide(x, c.to, v, c.smoothTime, c.dt);
            ASSERT_LE((x - c.to) * dir, 1e-4f) << "passed the goal at step " << i;
            ASSERT_GE(v * dir, -1e-4f) << "turned back at step " << i;
            speeds.push_back(v * dir);
        }
        const auto peak = std::max_element(speeds.begin(), speeds.end());
        EXPECT_GE(peak - speeds.begin(), 2) << "the move starts gently";
        EXPECT_LT(speeds.front(), *peak * 0.9f);
        EXPECT_LT(speeds.back(), *peak * 0.01f) << "the move settles gently";
        EXPECT_NEAR(x, c.to, 1e-3f);
    }
    float v = 3;
    EXPECT_EQ(engine::CameraFollow::Glide(1, 7, v, 0, 1 / 60.0f), 7);
    // The cut also clears the speed of 3 it was given, so nothing carries over into the next move.
    EXPECT_EQ(v, 0);
}

} // namespace
