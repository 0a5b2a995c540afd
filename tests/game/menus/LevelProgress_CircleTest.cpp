/*
 * Tests a ring that shows a level and the one after it, eases its fill towards a target, and keeps
 * a single instance across scene loads. MakeRing assigns the image and both texts while the object
 * is inactive, then activates it.
 */
#include "game/menus/LevelProgress_Circle.h"

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

LevelProgress_Circle* MakeRing(engine::testing::World& world, const char* name) {
    engine::GameObject* go = world.Create(name);
    go->SetActive(false);
    auto* ring = go->AddComponent<LevelProgress_Circle>();
    ring->fillImage = world.Create("Fill", go->transform())->AddComponent<engine::Image>();
    ring->num1_text = world.Create("Num1", go->transform())->AddComponent<engine::Text>();
    ring->num2_text = world.Create("Num2", go->transform())->AddComponent<engine::Text>();
    go->SetActive(true);
    return ring;
}

TEST(LevelProgress_CircleTest, RefreshShowsTheLevelAndTheNextAndTheFillEasesATenthPerFrame) {
    engine::testing::World world;
    LevelProgress_Circle* ring = MakeRing(world, "Ring");
    // A fill other than zero, so the zero read after RefreshAll proves a reset.
    ring->fillImage->SetFillAmount(0.4f);
    ring->RefreshAll(4);
    EXPECT_EQ(ring->num1_text->text(), "4");
    EXPECT_EQ(ring->num2_text->text(), "5");
    EXPECT_FLOAT_EQ(ring->fillImage->fillAmount(), 0.0f);
    ring->Fill_Change(1.0f);
    world.Step(10);
    // Each frame leaves nine tenths of the remaining gap, so 0.9^10, about 0.349, is left after
    // ten frames.
    EXPECT_NEAR(ring->fillImage->fillAmount(), 1.0f - std::pow(0.9f, 10.0f), 1e-4f); // about 0.65

    // With isTestNum set, testLevel replaces the argument: the 4 is ignored.
    ring->isTestNum = true;
    ring->testLevel = 12;
    ring->RefreshAll(4, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(ring->num1_text->text(), "12");
    EXPECT_EQ(ring->num2_text->text(), "13");
    EXPECT_FLOAT_EQ(ring->perc_virtual, 0.0f);
}

TEST(LevelProgress_CircleTest, TheFirstRingSurvivesSceneLoadsAndASecondRemovesItself) {
    engine::testing::World world;
    world.RegisterScene("A", [] {});
    world.RegisterScene("B", [] {});
    ASSERT_TRUE(world.LoadScene("A"));
    // A Ref turns false once its object is destroyed, so it can be tested after the load where a
    // plain pointer would dangle.
    engine::Ref<LevelProgress_Circle> first = MakeRing(world, "Ring");
    ASSERT_TRUE(world.LoadScene("B"));
    ASSERT_TRUE(first) << "survives the load";
    EXPECT_EQ(LevelProgress_Circle::instance(), first.get());
    engine::Ref<engine::GameObject> second = MakeRing(world, "Ring2")->gameObject();
    world.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(LevelProgress_Circle::instance(), first.get());
}

} // namespace
