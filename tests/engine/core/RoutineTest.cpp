/*
 * Tests when coroutines owned by a component start, resume and stop. Starting one runs its body at
 * once up to the first wait, and later progress comes from stepping a test world whose frames have
 * a fixed length. The sequences append to a log, often with the frame number, so a comparison
 * checks both order and timing. Guard objects add an entry on destruction, which shows when a
 * coroutine's locals are released.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Adds nothing to Behaviour; it only gives the coroutines a component to belong to.
class Host : public Behaviour {};

/// Records when it is destroyed, to show that a stopped sequence's locals are cleaned up.
struct Guard {
    // Not owned. The vector has to outlive the Guard, whose destructor writes to it.
    std::vector<std::string>* log;
    std::string name;
    ~Guard() { log->push_back("~" + name); }
};

// The world is a member, so it exists before SetUp creates the host object. Its 0.1 s frames keep
// the due frames easy to work out: a wait of t seconds ends on the first frame at or past t.
struct RoutineFixture : ::testing::Test {
    engine::testing::World world{{.frameTime = 0.1f}};
    Host* host = nullptr;
    std::vector<std::string> log;

    void SetUp() override { host = GameObject::Create("host")->AddComponent<Host>(); }
};

Routine Seconds(std::vector<std::string>* log, float s) {
    co_await WaitForSeconds(s);
    log->push_back("seconds@" + std::to_string(Time::frameCount()));
}

Routine Until(std::vector<std::string>* log, const bool* flag) {
    // The pointer is captured by value and read at each test, so a change the test makes between
    // steps is seen. The flag must live as long as the wait.
    co_await WaitUntil([flag] { return *flag; });
    log->push_back("until@" + std::to_string(Time::frameCount()));
}

Routine While(std::vector<std::string>* log, const bool* flag) {
    co_await WaitWhile([flag] { return *flag; });
    log->push_back("while@" + std::to_string(Time::frameCount()));
}

Routine Child(std::vector<std::string>* log) {
    // Lives in the coroutine frame, so "~child" is logged both when the body ends and when the
    // frame is destroyed while suspended.
    Guard g{log, "child"};
    log->push_back("child:start");
    co_await NextFrame();
    log->push_back("child:end");
}

Routine Parent(std::vector<std::string>* log) {
    Guard g{log, "parent"};
    log->push_back("parent:start");
    co_await Child(log);
    log->push_back("parent:after-child@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log->push_back("parent:end");
}

Routine Instant(std::vector<std::string>* log) {
    log->push_back("instant");
    // Makes this function a coroutine: without any co_ keyword it would be an ordinary function
    // with no Routine to return.
    co_return;
}

Routine AwaitsInstant(std::vector<std::string>* log) {
    co_await Instant(log);
    log->push_back("after-instant@" + std::to_string(Time::frameCount()));
}

} // namespace

TEST_F(RoutineFixture, WaitKindsResumeOnTheRightFrame) {
    bool untilFlag = false;
    bool whileFlag = true;
    host->StartCoroutine(Seconds(&log, 0.25f)); // frames are 0.1 s: due on frame 3 (0.3 s)
    host->StartCoroutine(Until(&log, &untilFlag));
    host->StartCoroutine(While(&log, &whileFlag));
    world.Step(2);
    EXPECT_TRUE(log.empty());
    // Both flags change between frames 2 and 3, so all three waits end in the same pass and the
    // log shows them resuming in the order they were started.
    untilFlag = true;
    whileFlag = false;
    world.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"seconds@3", "until@3", "while@3"}));
}

TEST_F(RoutineFixture, WaitUntilIsFirstTestedOnTheNextFrame) {
    bool flag = true; // already true when the wait starts
    host->StartCoroutine(Until(&log, &flag));
    EXPECT_TRUE(log.empty());
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"until@1"}));
}

TEST_F(RoutineFixture, NestedSequenceRunsAtOnceAndParentResumesTheMomentItEnds) {
    host->StartCoroutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start"}));
    world.Step();
    // The child's locals are destroyed before the parent goes on, and the parent continues in that
    // same frame instead of waiting for another.
    EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start", "child:end", "~child",
                                             "parent:after-child@1"}));
    world.Step();
    EXPECT_EQ(log.back(), "~parent");
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(RoutineFixture, AwaitingASequenceThatNeverWaitsContinuesImmediately) {
    host->StartCoroutine(AwaitsInstant(&log));
    // No step has been taken, so the whole chain ran inside StartCoroutine, at frame 0.
    EXPECT_EQ(log, (std::vector<std::string>{"instant", "after-instant@0"}));
}

TEST_F(RoutineFixture, StoppingAParentStopsTheNestedSequenceAndDestroysBothFrames) {
    Coroutine h = host->StartCoroutine(Parent(&log));
    EXPECT_TRUE(h.IsRunning());
    host->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    // The nested frame is destroyed before the one awaiting it, and neither "child:end" nor
    // "parent:after-child" appears because the bodies are not resumed.
    EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start", "~child", "~parent"}));
    world.Step(3);
    EXPECT_EQ(log.size(), 4u) << "nothing resumes after a stop";
    host->StopCoroutine(h); // a stopped handle is harmless
    host->StopCoroutine(Coroutine());
}

TEST_F(RoutineFixture, DeactivatingTheObjectStopsSequencesButDisablingTheComponentDoesNot) {
    bool flag = false;
    host->StartCoroutine(Until(&log, &flag));
    host->SetEnabled(false);
    flag = true;
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"until@1"}));

    flag = false;
    log.clear();
    // Enabled again so that deactivating the object is the only possible cause of the stop below.
    host->SetEnabled(true);
    host->StartCoroutine(Until(&log, &flag));
    host->gameObject()->SetActive(false);
    flag = true;
    world.Step(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(host->RunningRoutineCount(), 0);
    // Starting on an inactive object is refused.
    EXPECT_FALSE(host->StartCoroutine(Until(&log, &flag)).IsRunning());
}

TEST_F(RoutineFixture, StopAllCoroutinesFromInsideASequenceTakesEffectAtItsNextWait) {
    struct Self {
        static Routine Run(Host* h, std::vector<std::string>* log) {
            log->push_back("a");
            h->StopAllCoroutines();
            log->push_back("b"); // still runs: the stop lands at the next wait
            co_await NextFrame();
            log->push_back("never");
        }
    };
    host->StartCoroutine(Self::Run(host, &log));
    // Two steps leave room for a wrong resume: a sequence that survived its own stop would log
    // "never" on the first.
    world.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(RoutineFixture, AwaitingAHandleWaitsForThatSequenceToEnd) {
    struct S {
        static Routine Waiter(Coroutine other, std::vector<std::string>* log) {
            co_await other;
            log->push_back("waiter@" + std::to_string(Time::frameCount()));
        }
    };
    // 0.1 s is short of 0.15 s and 0.2 s is past it, hence frame 2.
    Coroutine slow = host->StartCoroutine(Seconds(&log, 0.15f)); // due frame 2
    host->StartCoroutine(S::Waiter(slow, &log));
    world.Step(1);
    EXPECT_TRUE(log.empty());
    world.Step(1); // the waiter is tested after the sequence it waits on has ended in this pass
    EXPECT_EQ(log, (std::vector<std::string>{"seconds@2", "waiter@2"}));
}

TEST_F(RoutineFixture, InvokeCallsLaterAndCancelInvokeStopsIt) {
    int calls = 0;
    host->Invoke([&calls] { ++calls; }, 0.2f);
    EXPECT_TRUE(host->IsInvoking());
    host->StopAllCoroutines(); // does not cancel delayed calls
    // The 0.2 s delay falls due on the second 0.1 s frame.
    world.Step(2);
    EXPECT_EQ(calls, 1);
    host->Invoke([&calls] { ++calls; }, 0.1f);
    // Cancelled before any step, so the call due one frame later does not happen and the count
    // stays at 1.
    host->CancelInvoke();
    world.Step(3);
    EXPECT_EQ(calls, 1);
}

TEST(RoutineTiming, FiftyMillisecondsAtSixtyFramesASecondIsThreeFrames) {
    engine::testing::World world; // 1/60 s frames
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartCoroutine(Seconds(&log, 0.05f));
    // Two frames make 0.033 s, short of 0.05 s. Three make 3/60 = 0.05 s, exactly the wait, so
    // rounding in the summed time must not push the resume to frame 4.
    world.Step(2);
    EXPECT_TRUE(log.empty());
    world.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"seconds@3"}));
}

TEST(RoutineTiming, DestroyingTheOwnerStopsItsSequences) {
    engine::testing::World world;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartCoroutine(Parent(&log));
    // Destruction is deferred: the object lasts until the end of the next step, which lets the
    // child finish and the parent reach its second wait. The parent is then destroyed there,
    // giving "~parent" without "parent:end".
    Destroy(host->gameObject());
    world.Step();
    // The sequences still run this frame (teardown comes after them), then the parent is stopped.
    EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start", "child:end", "~child",
                                             "parent:after-child@1", "~parent"}));
    world.Step(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "parent:end"), 0);
}
