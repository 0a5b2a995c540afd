#include "tests/engine/ui/UITestSupport.h"

#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records the drag and press events it receives.
class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<std::string> log;
    Vector2 dragged{0, 0};
    void OnBeginDrag(PointerEventData& e) override {
        log.push_back("begin");
        EXPECT_EQ(e.pressPosition, uitest::Screen({0, 0}));
    }
    void OnDrag(PointerEventData& e) override {
        log.push_back("drag");
        dragged += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::ResetFrontEnd();
        canvas = uitest::MakeCanvas();
        // Two overlapping buttons: "back" is the earlier sibling, "front" the later (drawn on top).
        back = MakeButton(canvas->transform(), "back", {-50, 0});
        front = MakeButton(canvas->transform(), "front", {50, 0});
        back->onClick.Add([this] { clicks.push_back("back"); });
        front->onClick.Add([this] { clicks.push_back("front"); });
    }
    void TearDown() override { uitest::ResetFrontEnd(); }

    static Button* MakeButton(Transform* parent, const std::string& name, Vector2 pos) {
        Image* img = uitest::MakeImage(parent, name, pos, {200, 100});
        // A label on the button: hits on it reach the button above it.
        uitest::MakeRect(img->transform(), name + "-label", {0, 0}, {150, 60})
            ->gameObject()
            ->AddComponent<Text>();
        return img->gameObject()->AddComponent<Button>();
    }

    void Tap(Vector2 screen) {
        Input::SimulatePointerDown(screen);
        world.Step();
        Input::SimulatePointerUp(screen);
        world.Step();
    }

    engine::testing::World world;
    Canvas* canvas = nullptr;
    Button* back = nullptr;
    Button* front = nullptr;
    std::vector<std::string> clicks;
};

} // namespace

// The topmost target under the pointer gets the click; the pointer is over UI on any target and not
// over bare canvas.
TEST_F(EventSystemTest, TopmostTargetReceivesTheClick) {
    world.Step();
    const Vector2 overlap = uitest::Screen({0, 0});
    const Vector2 backOnly = uitest::Screen({-120, 0});
    const Vector2 nothing = uitest::Screen({0, 400});

    Input::SimulatePointerMove(overlap);
    world.Step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EXPECT_EQ(EventSystem::Raycast(overlap), front->transform()->Find("front-label")->gameObject());
    Input::SimulatePointerMove(nothing);
    world.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

    Tap(overlap);
    Tap(backOnly);
    Tap(nothing);
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));
}

// Targets the pointer must pass through: a subtree under a CanvasGroup that does not block
// raycasts, an inactive object, a graphic that is not a raycast target.
TEST_F(EventSystemTest, NonBlockingGroupsInactiveObjectsAndNonTargetsLetThePointerThrough) {
    const Vector2 overlap = uitest::Screen({0, 0});
    struct Case {
        const char* name;
        void (*hideFront)(Button*);
        void (*restore)(Button*);
    };
    const Case cases[] = {
        {"canvas group",
         [](Button* b) { b->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         [](Button* b) { b->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = true; }},
        {"inactive", [](Button* b) { b->gameObject()->SetActive(false); },
         [](Button* b) { b->gameObject()->SetActive(true); }},
        {"not a target",
         [](Button* b) {
             b->gameObject()->GetComponent<Image>()->raycastTarget = false;
             b->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->raycastTarget = false;
         },
         [](Button* b) {
             b->gameObject()->GetComponent<Image>()->raycastTarget = true;
             b->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->raycastTarget = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        c.hideFront(front);
        Tap(overlap);
        EXPECT_EQ(clicks, std::vector<std::string>{"back"});
        EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
        c.restore(front);
        clicks.clear();
        Tap(overlap);
        EXPECT_EQ(clicks, std::vector<std::string>{"front"});
    }
}

// A canvas with a higher sorting order is on top, whatever the creation order.
TEST_F(EventSystemTest, HigherSortingOrderWinsOverCreationOrder) {
    Canvas* low = uitest::MakeCanvas("late but low", -5);
    Button* lowButton = MakeButton(low->transform(), "low", {0, 0});
    lowButton->onClick.Add([this] { clicks.push_back("low"); });
    Tap(uitest::Screen({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"front"});

    clicks.clear();
    low->sortingOrder = 5;
    Tap(uitest::Screen({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"low"});
}

// Clicks need the release on the same control, an interactable button and an interactable group.
TEST_F(EventSystemTest, ClickNeedsReleaseOnTheButtonAndInteractableControls) {
    // Pressed on the front button, released on bare canvas: no click.
    Input::SimulatePointerDown(uitest::Screen({100, 0}));
    world.Step();
    EXPECT_TRUE(front->isPressed());
    Input::SimulatePointerUp(uitest::Screen({100, 400}));
    world.Step();
    EXPECT_FALSE(front->isPressed());
    EXPECT_TRUE(clicks.empty());

    front->interactable = false;
    Tap(uitest::Screen({100, 0}));
    EXPECT_TRUE(clicks.empty());
    front->interactable = true;

    canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Tap(uitest::Screen({100, 0}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(front->IsInteractable());
}

// Dragging goes to the first drag handler up the hierarchy, and a drag that starts on a button in
// it takes the click away.
TEST_F(EventSystemTest, DragGoesToTheHandlerAboveAndCancelsTheClick) {
    auto* probe = canvas->gameObject()->AddComponent<DragProbe>();
    const Vector2 start = uitest::Screen({0, 0});
    Input::SimulatePointerDown(start);
    world.Step();
    Input::SimulatePointerMove(start + Vector2(5, 0)); // below the drag threshold
    world.Step();
    EXPECT_TRUE(probe->log.empty());
    Input::SimulatePointerMove(start + Vector2(40, 0));
    world.Step();
    Input::SimulatePointerMove(start + Vector2(60, 10));
    world.Step();
    Input::SimulatePointerUp(start + Vector2(60, 10));
    world.Step();
    EXPECT_EQ(probe->log, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(probe->dragged, Vector2(55, 10));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(front->isPressed());
}
