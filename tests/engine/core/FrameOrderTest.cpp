/*
 * Fixes the order in which the runtime calls systems, component hooks and coroutine waits within a
 * frame, and the order of teardown and building when a scene is replaced. Recorder and TraceSystem
 * write a line to one shared trace at each call, and the tests step the world frame by frame and
 * compare or search that trace. A test must set g_trace before anything is created and clear it
 * before its vector goes away.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Points at a vector local to the running test. While it is null Trace does nothing, so hooks that
// run as the world is torn down at the end of a test are not recorded.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

class TraceSystem : public System {
public:
    void PollInput() override { Trace("input"); }
    void PhysicsStep(float) override { Trace("physics"); }
    void AfterUpdate() override { Trace("animation"); }
    void Render() override { Trace("render"); }
};

class Recorder : public Behaviour {
public:
    std::string id;
    bool spawnOnFirstUpdate = false;
    int updates = 0;

    void Awake() override { Trace(id + ".Awake"); }
    void OnEnable() override { Trace(id + ".OnEnable"); }
    void Start() override {
        Trace(id + ".Start");
        StartCoroutine(Waits(id));
    }
    void FixedUpdate() override { Trace(id + ".FixedUpdate"); }
    void Update() override {
        Trace(id + ".Update");
        // The counter moves only when the flag is set, so A makes B exactly once and B, with the
        // flag off, makes nothing.
        if (spawnOnFirstUpdate && updates++ == 0) {
            // The id is set after AddComponent returns, yet the trace expects "B.Awake" with the
            // name in place. The scope holds Awake back until it closes, when the object is fully
            // set up.
            BuildScope scope;
            auto* go = GameObject::Create("late");
            go->AddComponent<Recorder>()->id = "B";
        }
    }
    void LateUpdate() override { Trace(id + ".LateUpdate"); }
    void OnDisable() override { Trace(id + ".OnDisable"); }
    void OnDestroy() override { Trace(id + ".OnDestroy"); }

    // Static and taking the name by value: the coroutine keeps its own copy across the waits and
    // does not reach back into the component.
    static Routine Waits(std::string who) {
        Trace(who + ".co:begin");
        co_await NextFrame();
        Trace(who + ".co:nextFrame");
        co_await WaitForEndOfFrame();
        Trace(who + ".co:endOfFrame");
        co_await WaitForFixedUpdate();
        Trace(who + ".co:fixed");
    }
};

} // namespace

TEST(FrameOrder, HooksAndWaitsOverThreeFramesForObjectsFromLoadAndFromUpdate) {
    std::vector<std::string> trace;
    g_trace = &trace;
    engine::testing::World world({.frameTime = 0.02f}); // exactly one physics step per frame
    TraceSystem sys;
    // The runtime is given a pointer to a local that is destroyed before the world, which is why
    // the system is removed again at the end of the test.
    world.runtime().AddSystem(&sys);
    world.RegisterScene("Arena", [] {
        auto* go = GameObject::Create("first");
        auto* r = go->AddComponent<Recorder>();
        r->id = "A";
        r->spawnOnFirstUpdate = true;
    });
    ASSERT_TRUE(world.LoadScene("Arena"));
    // Loading runs Awake and OnEnable at once, while Start waits for the first frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));

    trace.clear();
    world.Step();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"input", "physics",      // A has not started: no FixedUpdate
                                        "A.Start", "A.co:begin", // the sequence runs to its first wait
                                        "A.Update", "B.Awake", "B.OnEnable",      // B is made during Update
                                        "animation", "A.LateUpdate", "render"})); // B starts next frame

    trace.clear();
    world.Step();
    // A wait for the next frame resumes after all Updates and before animation, and a wait for the
    // end of the frame resumes after render. B, made during the last Update, gets its Start only
    // now.
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "A.FixedUpdate", "physics", "B.Start", "B.co:begin",
                                               "A.Update", "B.Update", "A.co:nextFrame", "animation",
                                               "A.LateUpdate", "B.LateUpdate", "render", "A.co:endOfFrame"}));

    trace.clear();
    world.Step();
    // The fixed wait began after the previous frame's render, so it resumes in this frame's
    // physics step, behind the FixedUpdate hooks and the step itself. B's coroutine runs one frame
    // behind A's.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"input", "A.FixedUpdate", "B.FixedUpdate", "physics", "A.co:fixed",
                                        "A.Update", "B.Update", "B.co:nextFrame", "animation", "A.LateUpdate",
                                        "B.LateUpdate", "render", "B.co:endOfFrame"}));
    world.runtime().RemoveSystem(&sys);
    g_trace = nullptr;
}

TEST(FrameOrder, SceneLoadHappensAtEndOfFrameAndTearsDownAllButKeptObjects) {
    std::vector<std::string> trace;
    g_trace = &trace;
    engine::testing::World world;
    world.RegisterScene("One", [] {
        GameObject::Create("one")->AddComponent<Recorder>()->id = "one";
        auto* kept = GameObject::Create("kept");
        kept->AddComponent<Recorder>()->id = "kept";
        DontDestroyOnLoad(kept);
        engine::Application::restingFrameRate = 20; // a setting of this scene alone
    });
    world.RegisterScene("Two", [] { GameObject::Create("two")->AddComponent<Recorder>()->id = "two"; });
    world.LoadScene("One");
    world.Step();
    EXPECT_EQ(engine::Application::restingFrameRate, 20);
    // Drops the lines from the first scene, so what is searched below comes from the load alone.
    trace.clear();

    ASSERT_TRUE(world.runtime().RequestLoad("Two"));
    EXPECT_EQ(world.runtime().ActiveScene().name, "One") << "the load waits for the end of the frame";
    world.Step();
    EXPECT_EQ(world.runtime().ActiveScene().name, "Two");
    // Build indexes follow the order of registration from zero, so the second scene is 1.
    EXPECT_EQ(world.runtime().ActiveScene().buildIndex, 1);
    // "one" goes before the new scene is built; "kept" survives.
    auto end = trace.end();
    auto onDestroy = std::find(trace.begin(), end, "one.OnDestroy");
    auto twoAwake = std::find(trace.begin(), end, "two.Awake");
    // Both lines must exist before their order means anything: a missing two.Awake would equal
    // end, and the comparison below would still pass.
    ASSERT_NE(onDestroy, end);
    ASSERT_NE(twoAwake, end);
    // Iterators into the trace compare by position, so the smaller one is the earlier call.
    EXPECT_LT(onDestroy, twoAwake);
    EXPECT_EQ(std::find(trace.begin(), end, "kept.OnDestroy"), end);
    EXPECT_NE(world.runtime().FindByName("kept"), nullptr);
    EXPECT_EQ(world.runtime().FindByName("one"), nullptr);
    EXPECT_EQ(engine::Application::restingFrameRate, 0) << "the next scene starts without it";
    g_trace = nullptr;
}
