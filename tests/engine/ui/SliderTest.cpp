/*
 * Drives a slider with simulated pointer input and with direct calls, and reads the outcome from
 * its value, its fill and its handle. SetUp builds a 400-unit track holding both parts and records
 * each notification in changes. Pointer events are checked only after a world step, while the
 * setters are checked at once.
 */
#include "engine/ui/Slider.h"

#include "engine/testing/World.h"
#include "tests/engine/ui/UITestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct SliderTest : ::testing::Test {
    engine::testing::World world;
    Slider* slider = nullptr;
    Image* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
    void SetUp() override {
        uitest::ResetFrontEnd();
        Canvas* canvas = uitest::MakeCanvas();
        Image* track = uitest::MakeImage(canvas->transform(), "Track", {0, 0}, {400, 40});
        fill = uitest::MakeImage(track->transform(), "Fill", {0, 0}, {400, 40});
        // The fill covers the whole track, so it is kept out of raycasts and presses land on the
        // track, which carries the slider.
        fill->raycastTarget = false;
        handle = uitest::MakeRect(track->transform(), "Handle", {0, 0}, {40, 40});
        // Anchored to the track's left edge, the handle's x counts from there: a value of 0.25
        // reads as 100 of 400.
        handle->SetAnchors({0, 0.5f}, {0, 0.5f});
        slider = track->gameObject()->AddComponent<Slider>();
        slider->fillImage = fill;
        slider->handle = handle;
        slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
        world.Step();
    }
    void TearDown() override { uitest::ResetFrontEnd(); }
};

// The track spans canvas x -200..200: a press a quarter along sets 0.25, dragging past the end
// clamps to 1, and the fill and handle follow.
TEST_F(SliderTest, PressAndDragMoveTheValueToThePointerClamped) {
    Input::SimulatePointerDown(uitest::Screen({-100, 0}));
    world.Step();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    EXPECT_NEAR(fill->fillAmount(), 0.25f, 1e-3f);
    EXPECT_NEAR(handle->anchoredPosition().x, 100.0f, 0.5f);
    for (float x : {0.0f, 150.0f, 400.0f}) {
        Input::SimulatePointerMove(uitest::Screen({x, 10}));
        world.Step();
    }
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Input::SimulatePointerUp(uitest::Screen({400, 10}));
    world.Step();
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.front(), 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(changes.back(), 1.0f);
}

TEST_F(SliderTest, SettingWithoutNotifyShowsTheValueSilently) {
    slider->SetValueWithoutNotify(0.6f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
    // The silent call already stored 0.6, so this one changes nothing; the next clamps -3 to 0 and
    // notifies once.
    slider->SetValue(0.6f);
    EXPECT_TRUE(changes.empty()) << "an unchanged value raises nothing";
    slider->SetValue(-3.0f);
    EXPECT_EQ(changes, (std::vector<float>{0.0f}));
}

} // namespace
