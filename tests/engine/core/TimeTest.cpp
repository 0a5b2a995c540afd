/*
 * Steps a test world at fixed frame times and checks how game time, real time and physics steps
 * relate. Each test sets the shared Time::timeScale, steps the world, then reads the Time
 * counters, the steps a StepCounter saw, or flags that coroutines raise when their waits end. The
 * scale must be set before the Step it is meant to affect.
 */
#include "engine/core/Time.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Counts physics steps and what deltaTime reads inside them.
class StepCounter : public Behaviour {
public:
    int fixedSteps = 0;
    std::vector<float> fixedDeltas;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDeltas.push_back(Time::deltaTime());
    }
};

// The flag is written through a raw pointer after the wait, so it must outlive the coroutine.
Routine WaitScaled(bool* done, float s) {
    co_await WaitForSeconds(s);
    *done = true;
}

Routine WaitReal(bool* done, float s) {
    co_await WaitForSecondsRealtime(s);
    *done = true;
}

} // namespace

TEST(Time, ALongFrameIsCappedForScaledAndUnscaledTime) {
    engine::testing::World world{{.frameTime = 2.0f}};
    world.Step();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime);
    Time::timeScale = 0.5f;
    world.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime * 0.5f) << "the cap applies before the scale";
    // One frame at full scale plus one at half gives 1.5 caps of game time, while real time counts
    // 2 whole caps.
    EXPECT_NEAR(Time::time(), Time::maximumDeltaTime * 1.5f, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), Time::maximumDeltaTime * 2.0f, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST(Time, TimeScaleSetsHowManyPhysicsStepsAFrameRuns) {
    struct Case {
        float timeScale;
        int expectedSteps; // over 10 frames of 0.04 s, steps of 0.02 s
    };
    // Ten frames last 0.4 s; at scale 0.5 that is 0.2 s of game time, hence 10 steps.
    for (const Case c : {Case{1.0f, 20}, Case{0.5f, 10}, Case{0.0f, 0}, Case{2.0f, 40}}) {
        engine::testing::World world{{.frameTime = 0.04f}};
        auto* counter = world.Create("counter")->AddComponent<StepCounter>();
        world.Step(); // Start
        Time::timeScale = c.timeScale;
        // Drops what the warm-up frame counted, since it ran before the scale under test was set.
        counter->fixedSteps = 0;
        counter->fixedDeltas.clear();
        world.Step(10);
        EXPECT_EQ(counter->fixedSteps, c.expectedSteps) << "timeScale " << c.timeScale;
        for (float d : counter->fixedDeltas)
            EXPECT_FLOAT_EQ(d, Time::fixedDeltaTime()) << "deltaTime inside a physics step is the step";
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.04f * c.timeScale) << "outside the step it is the frame again";
    }
}

TEST(Time, RealTimeWaitsRunWhileTheGameIsFrozen) {
    engine::testing::World world{{.frameTime = 0.1f}};
    auto* host = world.Create("host")->AddComponent<StepCounter>();
    bool scaledDone = false, realDone = false;
    Time::timeScale = 0.0f;
    host->StartCoroutine(WaitScaled(&scaledDone, 0.5f));
    host->StartCoroutine(WaitReal(&realDone, 0.5f));
    world.Step(4);
    EXPECT_FALSE(realDone) << "0.4 s of real time is not 0.5";
    world.Step(2);
    EXPECT_TRUE(realDone);
    world.Step(20);
    EXPECT_FALSE(scaledDone) << "frozen game time never reaches 0.5 s";
    Time::timeScale = 1.0f;
    // Six frames give 0.6 s of game time, enough for the whole 0.5 s wait.
    world.Step(6);
    EXPECT_TRUE(scaledDone);
}
