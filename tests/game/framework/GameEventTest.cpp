/*
 * Checks the order in which a manager initialises its events, the lookup of events by type, the
 * single use of a run-once event, and panels that open and close through events. The small types
 * below make this visible: an event logs its name when it is initialised, and a manager lists
 * three such events in field order. Where a reset matters, the test loads the same scene twice, so
 * that one manager goes and another takes over the same asset.
 */
#include "tests/game/framework/FrameworkFixture.h"

#include "game/framework/GamePlayPanel.h"
#include "game/framework/PanelEvent.h"
#include "game/framework/StartPanel.h"
#include "game/framework/UIPanelEventConnector.h"

#include <string>
#include <vector>

using engine::BuildScope;
using engine::GameObject;

namespace {
// Has to point to a living vector before an OrderedEvent wakes, since OnAwake uses it unchecked.
// The test points it at a local vector and sets it back to null before that vector goes.
std::vector<std::string>* g_order = nullptr;

class OrderedEvent : public GameEvent<> {
public:
    bool runOnce() const override { return false; }
    void OnAwake() override { g_order->push_back(name); }
};
// Adds nothing to its base, so the two differ by typeid alone.
class DerivedStart : public GameStartEvent {};

class OrderedManager : public EventsManagerBase<OrderedManager> {
public:
    OrderedEvent* a = nullptr;
    OrderedEvent* b = nullptr;
    OrderedEvent* c = nullptr;

protected:
    // The order of this list decides between events with an equal initOrder.
    std::vector<engine::ScriptableObject*> PublicFields() const override { return {a, b, c}; }
};

class SimplePanel : public GameUIPanel {
public:
    void OnShow() override {}
    void OnHide() override {}
};

} // namespace

// The shared fixture, named after what this file tests.
struct GameEventTest : FrameworkFixture {};

TEST_F(GameEventTest, ManagerInitialisesEventsByInitOrderThenFieldOrder) {
    std::vector<std::string> order;
    g_order = &order;
    auto* a = engine::AssetDatabase::Create<OrderedEvent>("a");
    a->initOrder = 2;
    auto* b = engine::AssetDatabase::Create<OrderedEvent>("b");
    b->initOrder = 1;
    auto* c = engine::AssetDatabase::Create<OrderedEvent>("c");
    c->initOrder = 2;
    {
        // The fields must be filled inside this block: the manager wakes when the scope closes and
        // reads them then.
        BuildScope scope;
        auto* m = GameObject::Create("m")->AddComponent<OrderedManager>();
        m->a = a;
        m->b = b;
        m->c = c;
    }
    // b comes first with initOrder 1; a and c tie at 2, so their field order decides.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
    g_order = nullptr;
}

TEST_F(GameEventTest, FindEventByTypeMatchesTheExactTypeOnly) {
    auto* derived = engine::AssetDatabase::Create<DerivedStart>("derived");
    {
        BuildScope scope;
        auto* m = GameObject::Create("m")->AddComponent<GameEventsManager>();
        m->gameStartEvent = derived;
    }
    // The field is declared as a GameStartEvent but holds a DerivedStart. Lookup goes by the
    // object's own type, so neither the field's type nor a base type finds it.
    EXPECT_EQ(GameEventsManager::FindEventByType(typeid(GameStartEvent)), nullptr);
    EXPECT_EQ(GameEventsManager::FindEventByType(typeid(GameEventBase)), nullptr);
    EXPECT_EQ(GameEventsManager::FindEventByType(typeid(DerivedStart)), derived);
}

TEST_F(GameEventTest, RunOnceEventUsesItsRaiseEvenWithoutListenersAndResetsWithTheScene) {
    world.RegisterScene("Gameplay", [this] { AddManagers(); });
    world.LoadScene("Gameplay");
    int heard = 0;
    GameStartEvent::Invoke(); // nobody listens: the one raise is still used up
    EXPECT_TRUE(GameStartEvent::IsActive());
    // Registered after the raise was used up, so the next Invoke must not reach it.
    startEvent->RegisterListener([&heard] { ++heard; });
    GameStartEvent::Invoke();
    EXPECT_EQ(heard, 0);
    world.LoadScene("Gameplay"); // the old manager clears the event on its way out
    EXPECT_FALSE(GameStartEvent::IsActive());
    startEvent->RegisterListener([&heard] { ++heard; });
    GameStartEvent::Invoke();
    GameStartEvent::Invoke();
    // One call proves two things: the second Invoke was ignored, and the listener from before the
    // reload is gone, as it would have raised the same counter to 2.
    EXPECT_EQ(heard, 1);
}

TEST_F(GameEventTest, TappingStartTwiceClosesTheStartPanelOnceAndOpensGameplayOnce) {
    world.RegisterScene("Gameplay", [this] { AddManagers(); });
    world.LoadScene("Gameplay");
    auto* start = MakePanel<StartPanel>("Start");
    auto* play = MakePanel<GamePlayPanel>("Play");
    start->Show();
    world.Step(); // GamePlayPanel registers on its first frame
    int opened = 0, closed = 0;
    // Calls are counted because the final state alone would look the same if the second tap had
    // opened or closed a panel again.
    play->OpenedEvent.Add([&] { ++opened; });
    start->ClosedEvent.Add([&] { ++closed; });
    start->TapToStart();
    start->TapToStart();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(play->IsActive());
    EXPECT_TRUE(play->content->activeSelf());
    EXPECT_FALSE(start->content->activeSelf());
}

TEST_F(GameEventTest, PanelEventConnectorsTakeOverAndEmptyTheSlots) {
    auto* ev = engine::AssetDatabase::Create<PanelEvent>("ShopEvent");
    ev->Show(); // no connector: nothing happens
    auto* p1 = MakePanel<SimplePanel>("P1");
    auto* p2 = MakePanel<SimplePanel>("P2");
    UIPanelEventConnector* c1;
    UIPanelEventConnector* c2;
    {
        // Both connectors share one event, which has a single slot for showing and one for hiding.
        // panelEvent is set before they wake because they take the slots on being enabled.
        BuildScope scope;
        c1 = p1->gameObject()->AddComponent<UIPanelEventConnector>();
        c1->panelEvent = ev;
        c2 = p2->gameObject()->AddComponent<UIPanelEventConnector>();
        c2->panelEvent = ev;
    }
    ev->Show(); // the second connector enabled last holds the slots
    EXPECT_FALSE(p1->IsActive());
    EXPECT_TRUE(p2->IsActive());
    ev->Hide();
    EXPECT_FALSE(p2->IsActive());
    c1->SetEnabled(false); // empties both slots, including the other connector's
    ev->Show();
    EXPECT_FALSE(p2->IsActive());
    EXPECT_FALSE(ev->showListener);
}
