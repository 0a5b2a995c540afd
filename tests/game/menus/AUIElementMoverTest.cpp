#include "game/menus/AUIElementMover.h"

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

struct AUIElementMoverTest : ::testing::Test {
    engine::testing::World world;
    AUIElementMover* mover = nullptr;
    engine::RectTransform* rect = nullptr;
    void SetUp() override {
        engine::GameObject* go = world.Create("Panel");
        go->SetActive(false);
        rect = engine::RectTransform::Of(go);
        rect->SetAnchoredPosition({100, 50});
        mover = go->AddComponent<AUIElementMover>();
        mover->rectTransform = rect;
        mover->offsetDirection = {0, 1};
        mover->offsetDistance = 600;
        mover->duration = 0.5f;
        mover->speedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        go->SetActive(true);
    }
};

TEST_F(AUIElementMoverTest, HideSlidesAwayAndFastHideJumps) {
    EXPECT_EQ(mover->baseOffset(), engine::Vector2(100, 50));
    mover->Hide();
    world.Step(15); // a quarter second of a half-second slide
    EXPECT_NEAR(rect->anchoredPosition().y, 50 + 300, 15.0f);
    world.StepSeconds(0.5f);
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(100, 650));
    mover->Show(0);
    world.StepSeconds(0.6f);
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(100, 50));
    mover->FastHide();
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(100, 650));
}

// Showing while the hide is under way stops the hide; after its delay the slide goes home from
// wherever the element was when Show was called.
TEST_F(AUIElementMoverTest, ShowingWhileHidingStopsTheHideAndEndsAtRest) {
    mover->Hide();
    world.Step(15);
    const float midway = rect->anchoredPosition().y;
    ASSERT_GT(midway, 60.0f);
    mover->Show(0.2f);
    world.Step(6); // inside the delay: the hide is stopped, the element holds still
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, midway);
    world.StepSeconds(1.0f);
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(100, 50));
}

TEST_F(AUIElementMoverTest, TheCurveMayOvershoot) {
    mover->speedCurve = engine::AnimationCurve(
        {engine::Keyframe(0, 0), engine::Keyframe(0.5f, 1.5f), engine::Keyframe(1, 1)});
    mover->Hide();
    bool beyond = false;
    for (int i = 0; i < 40; ++i) {
        world.Step();
        beyond = beyond || rect->anchoredPosition().y > 650.5f;
    }
    EXPECT_TRUE(beyond) << "the curve is used unclamped";
    EXPECT_NEAR(rect->anchoredPosition().y, 650, 1e-3f);
}

} // namespace
