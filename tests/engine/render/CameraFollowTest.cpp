#include "engine/render/CameraFollow.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(follow->transform()->position(), Vector3(2, 3, -14));

    target->SetPosition(Vector3(8, 1, 0));
    world.Step();
    float x1 = follow->transform()->position().x;
    EXPECT_GT(x1, 2.0f);
    EXPECT_LT(x1, 8.0f);
    world.Step(60);
    EXPECT_NEAR(follow->transform()->position().x, 8.0f, 1e-3f);

    follow->damping = Vector3(0);
    target->SetPosition(Vector3(-3, 1, 0));
    world.Step();
    EXPECT_EQ(follow->transform()->position(), Vector3(-3, 3, -14));

    follow->target = nullptr; // nothing to follow: stays put
    world.Step();
    EXPECT_EQ(follow->transform()->position(), Vector3(-3, 3, -14));
}

} // namespace
