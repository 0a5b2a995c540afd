#include "tests/engine/ui/UITestSupport.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A column stacking three rows of preferred heights, inside a panel that fits its height to them.
struct UISystemTest : ::testing::Test {
    void SetUp() override {
        uitest::ResetFrontEnd();
        canvas = uitest::MakeCanvas();
        panel = uitest::MakeRect(canvas->transform(), "panel", {0, 0}, {500, 100});
        column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
        column->childForceExpandHeight = false;
        fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (float h : {40.0f, 60.0f, 80.0f}) {
            RectTransform* row = uitest::MakeRect(panel->transform(), "row", {0, 0}, {10, 10});
            row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(h);
            rows.push_back(row);
        }
        world.Step();
    }

    UISystem& ui() { return UISystem::Instance(); }

    // The panel's and its active rows' rectangles on screen (each read brings the layout up to date).
    std::vector<float> Placement() {
        std::vector<RectTransform*> shown{panel};
        for (Transform* child : panel->transform()->children())
            if (child->gameObject()->activeSelf()) shown.push_back(RectTransform::Of(child->gameObject()));
        std::vector<float> out;
        for (RectTransform* rt : shown) {
            const Rect r = rt->screenRect();
            out.insert(out.end(), {r.x, r.y, r.width, r.height});
        }
        return out;
    }

    engine::testing::World world;
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    VerticalLayoutGroup* column = nullptr;
    ContentSizeFitter* fitter = nullptr;
    std::vector<RectTransform*> rows;
};

// A custom controller whose setting the UI system is not told about: it moves its children sideways.
class Indent : public Component, public ILayoutController {
public:
    float by = 0;
    void SetLayoutHorizontal() override {
        for (Transform* child : transform()->children())
            if (auto* rt = child->gameObject()->GetComponent<RectTransform>())
                rt->SetAnchoredPosition({by, rt->anchoredPosition().y});
    }
    void SetLayoutVertical() override {}
};

} // namespace

// Headless frames lay nothing out until a rectangle is read; a frame in which nothing changed lays
// nothing out either, however often its rectangles are read.
TEST_F(UISystemTest, LaysOutLazilyAndOnlyAfterAChange) {
    const std::vector<float> settled = Placement();
    world.Step();
    Placement();
    const long long runs = ui().layoutRuns();
    for (int i = 0; i < 5; ++i) {
        world.Step();
        EXPECT_EQ(Placement(), settled);
    }
    EXPECT_EQ(ui().layoutRuns(), runs) << "nothing changed";

    rows[0]->gameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(100);
    world.Step(4);
    EXPECT_EQ(ui().layoutRuns(), runs) << "no rectangle was read, no frame drawn, no pointer pressed";
    EXPECT_FLOAT_EQ(rows[0]->rect().height, 100);
    EXPECT_FLOAT_EQ(panel->rect().height, 240);
    EXPECT_GT(ui().layoutRuns(), runs);
}

// Whatever changes through the public interface between two frames, the next read sees what a full
// layout gives, and a change that moves something is not missed.
TEST_F(UISystemTest, EveryKindOfChangeIsLaidOutOnTheNextRead) {
    struct Case {
        const char* name;
        std::function<void(UISystemTest&)> change;
        bool moves; // false: the layout puts back what the change moved
    };
    const std::vector<Case> cases = {
        {"a layout element's size",
         [](UISystemTest& t) {
             t.rows[1]->gameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(10);
         },
         true},
        {"a group's spacing field", [](UISystemTest& t) { t.column->spacing = 12; }, true},
        {"a group's padding field", [](UISystemTest& t) { t.column->padding.top = 30; }, true},
        {"a fitter's mode",
         [](UISystemTest& t) { t.fitter->verticalFit = ContentSizeFitter::FitMode::MinSize; }, true},
        {"an ignored row",
         [](UISystemTest& t) { t.rows[0]->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = true; },
         true},
        {"a row hidden", [](UISystemTest& t) { t.rows[1]->gameObject()->SetActive(false); }, true},
        {"a row added",
         [](UISystemTest& t) {
             RectTransform* extra = uitest::MakeRect(t.panel->transform(), "extra", {0, 0}, {10, 10});
             extra->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(25);
         },
         true},
        {"a row destroyed", [](UISystemTest& t) { Destroy(t.rows[2]->gameObject()); }, true},
        {"the sibling order", [](UISystemTest& t) { t.rows[2]->transform()->SetAsFirstSibling(); }, true},
        {"the panel's width",
         [](UISystemTest& t) {
             t.panel->SetSizeDelta({300, 100});
         },
         true},
        {"the screen size", [](UISystemTest&) { Screen::SetSize(720, 1280); }, true},
        {"a canvas setting",
         [](UISystemTest& t) {
             t.canvas->referenceResolution = {540, 960};
         },
         true},
        {"a row moved by a tween",
         [](UISystemTest& t) { t.rows[1]->transform()->SetLocalPosition(Vector3(77, 300, 0)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        world.runtime().DestroyAll();
        rows.clear();
        SetUp();
        const std::vector<float> before = Placement();
        world.Step();
        Placement(); // settles
        c.change(*this);
        world.Step();
        const std::vector<float> lazy = Placement();
        ui().UpdateLayout();
        EXPECT_EQ(lazy, Placement()) << "a full layout moves something the skipped one left";
        if (c.moves) {
            EXPECT_NE(lazy, before);
        }
    }
}

// A scale is only an input of the layout under a group that scales its children: pulsing a row of
// a plain column lays nothing out, under a scaling column it moves the rows below.
TEST_F(UISystemTest, AScaleIsLaidOutOnlyUnderAGroupThatScalesItsChildren) {
    auto rowsY = [&] {
        std::vector<float> out;
        for (RectTransform* row : rows)
            out.push_back(row->anchoredPosition().y);
        return out;
    };
    rowsY();
    world.Step();
    const std::vector<float> plain = rowsY(); // settled
    const long long runs = ui().layoutRuns();
    rows[0]->transform()->SetLocalScale(Vector3(1, 2, 1));
    world.Step();
    EXPECT_EQ(rowsY(), plain);
    EXPECT_EQ(ui().layoutRuns(), runs) << "a scale the column does not read";

    column->childScaleHeight = true;
    world.Step();
    rowsY();
    world.Step();
    const std::vector<float> scaled = rowsY(); // settled
    const long long scaledRuns = ui().layoutRuns();
    EXPECT_NE(scaled, plain);
    rows[0]->transform()->SetLocalScale(Vector3(1, 3, 1));
    world.Step();
    const std::vector<float> lazy = rowsY();
    EXPECT_GT(ui().layoutRuns(), scaledRuns);
    EXPECT_NE(lazy, scaled) << "the rows below the grown one move down";
    ui().UpdateLayout();
    EXPECT_EQ(lazy, rowsY()) << "a full layout moves something the skipped one left";
}

#if HB_ASSERTS_ON
// A setting the layout cannot see is caught by the check that compares clean frames with a full
// layout; MarkLayoutForRebuild is the way to report one.
TEST_F(UISystemTest, AnUnwatchedSettingIsCaughtAndCanBeReported) {
    auto* indent = canvas->gameObject()->AddComponent<Indent>();
    world.Step(3);
    indent->by = 15;
    LayoutRebuilder::MarkLayoutForRebuild(panel);
    world.Step();
    panel->rect();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 15);
    world.Step();
    panel->rect(); // a pass that changes nothing: the layout is clean from here on

    indent->by = 40;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(world.Step(), "an input of the layout is not watched");
}
#endif
