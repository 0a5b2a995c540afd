/*
 * Checks the Event listener list: the order of calls, removal by owner and method or by token, and
 * changes made during a raise. Listeners append to a shared log, so each expected vector shows
 * both who was called and when. The last test ties listeners to engine objects, whose teardown
 * must end their calls without an explicit Remove.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;

namespace {
// Holds a borrowed pointer to the log, which must outlive the listener. Two methods with the same
// signature let the tests show that removal matches the method as well as the owner.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void On(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void Other(int v) { log->push_back(name + ".other:" + std::to_string(v)); }
};
} // namespace

TEST(Event, ListenersRunInOrderAddedAndRemovalTakesTheLastMatch) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Raise(1); // empty: nothing happens
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::On);
    e.Add(&a, &Listener::Other);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1", "a.other:1"}));

    log.clear();
    // The list is a, b, a, a.other. Taking the first match instead would leave b ahead of a, and
    // the next raise would show it.
    e.Remove(&a, &Listener::On); // removes the third entry, not the first
    e.Add(&b, &Listener::Other);
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2", "a.other:2", "b.other:2"}));

    log.clear();
    Listener c{&log, "c"};
    e.Remove(&c, &Listener::On); // absent: nothing
    e.Remove(&b, &Listener::On);
    e.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a:3", "a.other:3", "b.other:3"}));
}

TEST(Event, RaiseWorksOnASnapshot) {
    std::vector<std::string> log;
    Event<int> e;
    Listener late{&log, "late"};
    Listener second{&log, "second"};
    // This lambda runs in both raises. In the second one Remove finds no match, and late is added
    // again but would be heard only in a third raise.
    e.Add([&](int v) {
        log.push_back("first:" + std::to_string(v));
        e.Remove(&second, &Listener::On); // removed mid-raise: still hears this raise
        e.Add(&late, &Listener::On);      // added mid-raise: hears only the next one
    });
    e.Add(&second, &Listener::On);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:1"}));
    log.clear();
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first:2", "late:2"}));
}

TEST(Event, TokensRemoveLambdas) {
    int calls = 0;
    Event<> e;
    // Two lambdas cannot be compared with each other, so Add returns a token that names this one
    // entry.
    auto t1 = e.Add([&] { calls += 1; });
    e.Add([&] { calls += 10; });
    e.Remove(t1);
    // Using a spent token again must do nothing, and above all must not take the remaining
    // listener.
    e.Remove(t1);
    e.Raise();
    EXPECT_EQ(calls, 10);
    e.Clear();
    EXPECT_FALSE(e.HasListeners());
}

// ---- Owners that are engine objects --------------------------------------------------------------

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

namespace {
class Hearer : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void On(int v) { log->push_back(gameObject()->name + ":" + std::to_string(v)); }
};
// Listens through an interface that is not itself an engine object.
struct IHears {
    virtual ~IHears() = default;
    virtual void Hear(int v) = 0;
};
// The event is handed only the IHears pointer, whose type says nothing of engine objects, yet the
// listener must still be dropped with its component.
class InterfaceHearer : public engine::Component, public IHears {
public:
    std::vector<std::string>* log = nullptr;
    void Hear(int v) override { log->push_back("iface:" + std::to_string(v)); }
};
} // namespace

TEST(Event, ATornDownOwnerIsNeverCalledAndIsDropped) {
    engine::testing::World world;
    std::vector<std::string> log;
    Event<int> e;
    auto* stays = world.Create("stays")->AddComponent<Hearer>();
    auto* goes = world.Create("goes")->AddComponent<Hearer>();
    auto* viaInterface = world.Create("iface")->AddComponent<InterfaceHearer>();
    for (auto* h : {stays, goes})
        h->log = &log;
    viaInterface->log = &log;
    e.Add(stays, &Hearer::On);
    e.Add(goes, &Hearer::On);
    e.Add(static_cast<IHears*>(viaInterface), &IHears::Hear);
    world.Step();

    engine::Destroy(goes->gameObject());
    engine::Destroy(viaInterface->gameObject());
    // Destroy takes effect at the end of the frame, so a raise before the next Step still reaches
    // all three.
    e.Raise(1); // only marked: still hears until the end of the frame
    EXPECT_EQ(log, (std::vector<std::string>{"stays:1", "goes:1", "iface:1"}));
    world.Step(); // torn down (and freed) here

    log.clear();
    e.Raise(2);
    // Neither destroyed owner was removed by hand. A call to one of them would add a line here or
    // touch freed memory.
    EXPECT_EQ(log, (std::vector<std::string>{"stays:2"}));
    EXPECT_EQ(e.Count(), 1) << "the torn-down owners' listeners are gone";

    // Explicit removal still works for a live owner.
    e.Remove(stays, &Hearer::On);
    log.clear();
    e.Raise(3);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(e.HasListeners());
}
