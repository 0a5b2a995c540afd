/*
 * Pins down the arithmetic that turns anchors, pivot, anchored position and size delta into local
 * and screen rectangles. Most tests build a parent of known size on a 1080×1920 canvas, set values
 * on a child and compare the results with numbers worked out by hand. Others change the Transform,
 * the parent chain or the screen size afterwards and check that dependent values follow, some at
 * once and some after world.Step() has run a layout. The canvas scale is 1 except in the last
 * test, so canvas units and screen pixels otherwise match.
 */
#include "tests/engine/ui/UITestSupport.h"

#include "engine/core/Transform.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override { uitest::ResetFrontEnd(); }
    // Runs while the world member is still alive, since a fixture's members are destroyed after
    // TearDown.
    void TearDown() override { uitest::ResetFrontEnd(); }
    engine::testing::World world;
};

// Compares with a small tolerance, as the edges come from float arithmetic. The checks are not
// fatal, so one failure still reports the other fields, and the label tells which rectangle was
// meant.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

} // namespace

// Anchors, pivot, anchored position and size delta inside a 400×200 parent centred on the canvas.
TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // The lower left corner is minus pivot times size: with pivot 1 and width 60, x is -60.
        Rect rect; // local, relative to the pivot
        // The pivot's place measured from the parent's pivot: the anchor reference point plus the
        // anchored position. For the top strip, y is 100 at the parent's top edge minus 10, giving
        // 90.
        Vector2 localPosition;
        // The parent is centred at (540, 960), so its lower left corner is at (340, 860). The
        // bottom-left case adds its (10, 20) to that and starts at (350, 880).
        Rect screen; // in screen pixels
    };
    // Size is the anchor span plus the size delta. With anchors from 0 to 1 the span is the
    // parent's 400×200, so a delta of (-20, -40) leaves 380×160; with both anchors at one point
    // the delta is the size itself.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {0, 0},
         {490, 935, 100, 50}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {0, 0, 100, 50},
         {-190, -80},
         {350, 880, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {-190, -80, 380, 160},
         {0, 0},
         {350, 880, 380, 160}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {60, 30},
         {-60, -30, 60, 30},
         {195, 95},
         {675, 1025, 60, 30}},
        {"top strip",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 40},
         {-200, -40, 400, 40},
         {0, 90},
         {340, 1010, 400, 40}},
    };
    Canvas* canvas = uitest::MakeCanvas();
    RectTransform* parent = uitest::MakeRect(canvas->transform(), "parent", {0, 0}, {400, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = RectTransform::Of(GameObject::Create(c.name, parent->transform()));
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt->rect(), c.rect, "rect");
        EXPECT_NEAR(rt->transform()->localPosition().x, c.localPosition.x, 1e-3f);
        EXPECT_NEAR(rt->transform()->localPosition().y, c.localPosition.y, 1e-3f);
        ExpectRect(rt->screenRect(), c.screen, "screen rect");
        EXPECT_TRUE(rt->ContainsScreenPoint(c.screen.center()));
        // One pixel beyond the upper right corner in both directions.
        EXPECT_FALSE(rt->ContainsScreenPoint(c.screen.max() + Vector2(1, 1)));
    }
}

// Offsets are the corners' distances from their anchors, and setting them moves only that corner.
TEST_F(RectTransformTest, OffsetsMoveOneCornerAndSizeWithAnchorsHitsTheSize) {
    Canvas* canvas = uitest::MakeCanvas();
    RectTransform* parent = uitest::MakeRect(canvas->transform(), "parent", {0, 0}, {400, 200});
    RectTransform* rt = RectTransform::Of(GameObject::Create("child", parent->transform()));
    // The arguments are the left, bottom, right and top margins: 400 - 10 - 30 = 360 wide and 200
    // - 20 - 40 = 140 high. The right and top margins come back negative in offsetMax, because
    // that corner lies inside its anchor.
    rt->StretchToParent(10, 20, 30, 40);
    ExpectRect(rt->rect(), {-180, -70, 360, 140}, "stretched");
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    ExpectRect(rt->screenRect(), {350, 880, 360, 140}, "screen");

    // Anchors stay stretched, so the size delta has to absorb the difference: 100 wanted minus a
    // 400 span is -300.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->rect().width, 100, 1e-4f);
    EXPECT_NEAR(rt->sizeDelta().x, -300, 1e-4f);
}

// Moving the Transform moves the rectangle and changes the anchored position; a parent that
// changes size keeps the child's anchored position and moves it with the anchors.
TEST_F(RectTransformTest, TransformAndAnchoredPositionStayInStep) {
    Canvas* canvas = uitest::MakeCanvas();
    RectTransform* parent = uitest::MakeRect(canvas->transform(), "parent", {0, 0}, {400, 200});
    RectTransform* rt = RectTransform::Of(GameObject::Create("child", parent->transform()));
    rt->SetAnchors({1, 0.5f}, {1, 0.5f});
    // The anchor is at the middle of the parent's right edge, x = 200 from its centre, so -50
    // gives a local x of 150.
    rt->SetAnchoredPosition({-50, 0});
    EXPECT_EQ(rt->transform()->localPosition(), Vector3(150, 0, 0));

    // Works backwards through the same anchor: 120 - 200 = -80.
    rt->transform()->SetLocalPosition({120, 30, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-80, 30));

    // The right edge moves from 200 to 300, and the kept offset of -80 puts the child at 220 once
    // the layout has run.
    parent->SetSizeDelta({600, 200});
    world.Step(); // the UI lays out every frame
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-80, 30));
    EXPECT_EQ(rt->transform()->localPosition(), Vector3(220, 30, 0));

    // Re-parenting without keeping the world position keeps the anchored position.
    RectTransform* other = uitest::MakeRect(canvas->transform(), "other", {0, 300}, {200, 100});
    // The new parent is 200 wide, so the anchor is at 100 and the local x becomes 100 - 80 = 20.
    rt->transform()->SetParent(other->transform(), false);
    world.Step();
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-80, 30));
    EXPECT_EQ(rt->transform()->localPosition(), Vector3(20, 30, 0));
}

// A rectangle read once is kept, yet follows every change up its chain at once: the parent's or
// the grandparent's size or anchors, a new parent, a parent that loses its rectangle.
TEST_F(RectTransformTest, AReadRectangleFollowsChangesUpItsChain) {
    struct Fixture {
        RectTransform* grand;
        RectTransform* parent;
        RectTransform* child;
        RectTransform* other;
        engine::testing::World* world;
    };
    struct Case {
        const char* name;
        // A plain function pointer accepts only lambdas without captures, so whatever a change
        // needs, the world included, must travel in the Fixture.
        void (*change)(Fixture&);
        Vector2 size; // the child's size after the change
    };
    // The child is stretched with a delta of (-20, -10), so its expected size is the parent's size
    // less 20 and 10. Shrinking the parent to 300×100 gives 280×90, halving its anchor span gives
    // 180×190, and the 200×50 parent gives 180×40. Without a parent rectangle the span counts as
    // zero and the bare delta remains.
    const Case cases[] = {
        {"the parent's size",
         [](Fixture& f) {
             f.parent->SetSizeDelta({-100, -100});
         },
         {280, 90}},
        {"the grandparent's size",
         [](Fixture& f) {
             f.grand->SetSizeDelta({300, 100});
         },
         {280, 90}},
        {"the parent's anchors",
         [](Fixture& f) {
             f.parent->SetAnchors({0.5f, 0}, {1, 1});
         },
         {180, 190}},
        {"a new parent",
         [](Fixture& f) { f.child->transform()->SetParent(f.other->transform(), false); },
         {180, 40}},
        {"a parent without a rectangle",
         [](Fixture& f) {
             Destroy(f.parent->gameObject()->GetComponent<RectTransform>());
             f.world->Step(); // destroyed at the end of the frame
         },
         {-20, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty scene, which is why the canvas and the whole chain are
        // created again inside the loop.
        world.runtime().DestroyAll();
        Canvas* canvas = uitest::MakeCanvas();
        Fixture f{};
        f.world = &world;
        f.grand = uitest::MakeRect(canvas->transform(), "grand", {0, 0}, {400, 200});
        f.parent = RectTransform::Of(GameObject::Create("parent", f.grand->transform()));
        f.parent->StretchToParent();
        f.child = RectTransform::Of(GameObject::Create("child", f.parent->transform()));
        f.child->SetAnchors({0, 0}, {1, 1});
        f.child->SetSizeDelta({-20, -10});
        f.other = uitest::MakeRect(canvas->transform(), "other", {0, 300}, {200, 50});
        world.Step();
        // This read has to come before the change: it is what gives the rectangle a value to keep,
        // and so lets the second read reveal one that was not refreshed.
        EXPECT_EQ(f.child->rect().size(), Vector2(380, 190));
        c.change(f); // read at once, with no layout in between
        EXPECT_EQ(f.child->rect().size(), c.size);
    }
}

// Root canvases scale the 1080×1920 reference to the screen.
TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        int w, h;
        ScreenMatchMode mode;
        float match;
        float scale;
    };
    // At 1080×2400 the width ratio is 1 and the height ratio 1.25. A match of 0 takes the width, 1
    // the height, and 0.5 their geometric mean, the square root of 1.25. Fit takes the smaller
    // ratio and Fill the larger.
    const Case cases[] = {
        {1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
        {540, 960, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.5f},
        {1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.25f},
        {1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.118034f},
        {1080, 2400, ScreenMatchMode::Fit, 0.5f, 1.0f},
        {1080, 2400, ScreenMatchMode::Fill, 0.5f, 1.25f},
        {1920, 1080, ScreenMatchMode::Fit, 0.5f, 0.5625f},
    };
    Canvas* canvas = uitest::MakeCanvas();
    for (const Case& c : cases) {
        canvas->screenMatchMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        // The size is passed in, so these cases leave the real Screen alone.
        EXPECT_NEAR(canvas->ComputeScaleFactor(c.w, c.h), c.scale, 1e-4f) << c.w << "x" << c.h;
    }
    // The loop ends in Fit mode, so the settings are put back before the canvas is laid out for
    // real.
    canvas->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    canvas->matchWidthOrHeight = 0.5f;

    // A half-size screen: the canvas stays 1080×1920 units and everything shows at half size.
    RectTransform* box = uitest::MakeRect(canvas->transform(), "box", {100, 0}, {200, 100});
    Screen::SetSize(540, 960);
    world.Step();
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5f);
    ExpectRect(RectTransform::Of(canvas->gameObject())->rect(), {-540, -960, 1080, 1920}, "canvas");
    // The canvas centre is now (270, 480). The box centre lies 100 × 0.5 = 50 to the right, at
    // 320, and half of its 100 pixel width brings the left edge back to 270.
    ExpectRect(box->screenRect(), {270, 455, 100, 50}, "box on screen");
}
