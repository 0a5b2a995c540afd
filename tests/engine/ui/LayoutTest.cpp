#include "tests/engine/ui/UITestSupport.h"

#include "engine/testing/World.h"
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::ResetFrontEnd();
        canvas = uitest::MakeCanvas();
    }

    // A child with a preferred width and height.
    RectTransform* Child(RectTransform* parent, float width, float height = 50) {
        RectTransform* rt = uitest::MakeRect(parent->transform(), "child", {0, 0}, {10, 10});
        auto* le = rt->gameObject()->AddComponent<LayoutElement>();
        le->SetPreferredWidth(width);
        le->SetPreferredHeight(height);
        return rt;
    }

    // Left and right edges of a child relative to the parent's left edge.
    static std::pair<float, float> Span(const RectTransform* parent, const RectTransform* child) {
        const float left = child->screenRect().xMin() - parent->screenRect().xMin();
        return {left, left + child->screenRect().width};
    }

    engine::testing::World world;
    Canvas* canvas = nullptr;
};

} // namespace

// A horizontal group with padding and spacing puts children at their preferred widths one after the
// other; with force expand they share the spare width; ignored children stay where they are.
TEST_F(LayoutTest, HorizontalGroupPlacesPreferredWidthsWithSpacingAndPadding) {
    RectTransform* row = uitest::MakeRect(canvas->transform(), "row", {0, 0}, {600, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding = RectOffset{10, 20, 5, 15};
    group->spacing = 5;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    RectTransform* a = Child(row, 100);
    RectTransform* b = Child(row, 150, 30);
    RectTransform* ignored = Child(row, 999);
    ignored->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = true;
    ignored->SetAnchoredPosition({-250, 0});

    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_EQ(Span(row, a), std::make_pair(10.0f, 110.0f));
    EXPECT_EQ(Span(row, b), std::make_pair(115.0f, 265.0f));
    EXPECT_EQ(a->rect().height, 50.0f);
    EXPECT_EQ(b->rect().height, 30.0f);
    EXPECT_FLOAT_EQ(a->screenRect().yMax(), row->screenRect().yMax() - 5); // top padding
    EXPECT_EQ(ignored->anchoredPosition(), Vector2(-250, 0));
    EXPECT_FLOAT_EQ(group->preferredWidth(), 10 + 100 + 5 + 150 + 20);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 5 + 50 + 15);

    // Centred: the block sits in the middle of the space inside the padding.
    group->childAlignment = TextAnchor::MiddleCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    const float surplus = 600 - (10 + 255 + 20);
    EXPECT_FLOAT_EQ(Span(row, a).first, 10 + surplus * 0.5f);

    // Force expand: 600 − 30 padding − 5 spacing − 250 preferred = 315 spare, shared equally.
    group->childAlignment = TextAnchor::UpperLeft;
    group->childForceExpandWidth = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_EQ(Span(row, a), std::make_pair(10.0f, 10.0f + 100 + 157.5f));
    EXPECT_EQ(Span(row, b), std::make_pair(10.0f + 257.5f + 5, 580.0f));
}

// A vertical group stacks from the top; a size fitter on it makes it as tall as its content; the
// layout runs by itself every frame.
TEST_F(LayoutTest, VerticalGroupWithSizeFitterGrowsWithItsChildren) {
    RectTransform* column = uitest::MakeRect(canvas->transform(), "column", {0, 0}, {200, 10});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->childForceExpandHeight = false;
    auto* fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* first = Child(column, 50, 40);
    RectTransform* second = Child(column, 50, 60);
    world.Step();
    EXPECT_FLOAT_EQ(column->rect().height, 40 + 10 + 60);
    EXPECT_FLOAT_EQ(first->screenRect().yMax(), column->screenRect().yMax());
    EXPECT_FLOAT_EQ(second->screenRect().yMin(), column->screenRect().yMin());
    EXPECT_FLOAT_EQ(first->rect().width, 200); // width expands to the column

    second->gameObject()->SetActive(false);
    world.Step();
    EXPECT_FLOAT_EQ(column->rect().height, 40);
}

// Layout follows the components an object gains and loses after it has been laid out: a size
// fitter and layout elements added later take effect, and destroyed ones stop counting.
TEST_F(LayoutTest, ComponentsAddedOrDestroyedLaterChangeTheLayout) {
    RectTransform* column = uitest::MakeRect(canvas->transform(), "column", {0, 0}, {200, 10});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    RectTransform* first = Child(column, 50, 40);
    world.Step();
    EXPECT_FLOAT_EQ(column->rect().height, 10); // nothing resizes the column yet

    auto* fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    world.Step();
    EXPECT_FLOAT_EQ(column->rect().height, 40);

    // A second element with a taller preferred height on the same child wins.
    auto* taller = first->gameObject()->AddComponent<LayoutElement>();
    taller->SetPreferredHeight(90);
    world.Step();
    EXPECT_FLOAT_EQ(column->rect().height, 90);

    // Destruction happens at the end of a frame, so the next frame lays out without it.
    Destroy(taller);
    world.Step(2);
    EXPECT_FLOAT_EQ(column->rect().height, 40);

    Destroy(fitter);
    world.Step(2);
    column->SetSizeDelta({200, 10});
    world.Step();
    EXPECT_FLOAT_EQ(column->rect().height, 10);
}
