#include "tests/engine/ui/UITestSupport.h"

#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageScroller.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class PageScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::ResetFrontEnd();
        Canvas* canvas = uitest::MakeCanvas();
        RectTransform* viewport = RectTransform::Of(GameObject::Create("viewport", canvas->transform()));
        viewport->StretchToParent();
        viewport->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0);
        scroller = viewport->gameObject()->AddComponent<PageScroller>();
        content = RectTransform::Of(GameObject::Create("content", viewport->transform()));
        scroller->content = content;
        for (int i = 0; i < 3; ++i)
            pages.push_back(RectTransform::Of(GameObject::Create("page", content->transform())));
        button = uitest::MakeImage(pages[0]->transform(), "button", {0, 0}, {300, 150})
                     ->gameObject()
                     ->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        scroller->OnPageChanged.Add([this](int p) { changes.push_back(p); });
        world.Step();
    }

    // Screen x of a page's left edge.
    float PageLeft(int i) const { return pages[static_cast<size_t>(i)]->screenRect().xMin(); }

    void Drag(float dx, int frames) {
        const Vector2 start = uitest::Screen({0, 0});
        Input::SimulatePointerDown(start);
        world.Step();
        for (int f = 1; f <= frames; ++f) {
            Input::SimulatePointerMove(start +
                                       Vector2(dx * static_cast<float>(f) / static_cast<float>(frames), 0));
            world.Step();
        }
        Input::SimulatePointerUp(start + Vector2(dx, 0));
        world.Step();
    }

    engine::testing::World world;
    PageScroller* scroller = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> pages;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<int> changes;
};

} // namespace

// Pages sit side by side, each as large as the viewport; ChangePage eases to page n and ends on it.
TEST_F(PageScrollerTest, ChangePageReachesThePage) {
    EXPECT_EQ(scroller->PageCount(), 3);
    EXPECT_EQ(scroller->CurrentPage(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(PageLeft(i), 1080.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(pages[static_cast<size_t>(i)]->screenRect().height, 1920.0f);
    }

    scroller->ChangePage(2);
    EXPECT_EQ(scroller->CurrentPage(), 2);
    world.Step(5);
    EXPECT_TRUE(scroller->isSnapping());
    EXPECT_LT(PageLeft(2), 2160.0f); // moving
    EXPECT_GT(PageLeft(2), 0.0f);
    world.StepSeconds(scroller->snapDuration);
    EXPECT_FALSE(scroller->isSnapping());
    EXPECT_FLOAT_EQ(PageLeft(2), 0.0f);
    EXPECT_FLOAT_EQ(scroller->scrollPosition(), 2160.0f);

    scroller->GoToScreen(7); // clamped to the last page: no change
    scroller->ChangePage(-1);
    world.StepSeconds(scroller->snapDuration + 0.05f);
    EXPECT_FLOAT_EQ(PageLeft(0), 0.0f);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

// A clear swipe moves on by one page, a small drag springs back; neither counts as a click on a
// button on the page.
TEST_F(PageScrollerTest, DragSnapsToTheNearestPageOnRelease) {
    Drag(-300, 6); // more than the swipe threshold of 15 % of 1080
    world.StepSeconds(scroller->snapDuration);
    EXPECT_EQ(scroller->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(PageLeft(1), 0.0f);

    Drag(60, 3); // too little: back to page 1
    world.StepSeconds(scroller->snapDuration);
    EXPECT_EQ(scroller->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(PageLeft(1), 0.0f);

    Drag(700, 6);
    world.StepSeconds(scroller->snapDuration);
    EXPECT_EQ(scroller->CurrentPage(), 0);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
    EXPECT_EQ(clicks, 0);

    // A tap without dragging still clicks the button.
    Input::SimulatePointerDown(uitest::Screen({0, 0}));
    world.Step();
    Input::SimulatePointerUp(uitest::Screen({0, 0}));
    world.Step();
    EXPECT_EQ(clicks, 1);
}
