/*
 * Gives a test a running engine with a known starting state. The constructor sets the global time,
 * random, settings and clock state before the runtime is made, and the stepping calls then drive
 * that runtime by a fixed frame time, so game time does not depend on how fast the test runs.
 */
#include "engine/testing/World.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine::testing {

namespace {
// Members initialise in order; this runs before the runtime is made.
WorldOptions Prepare(WorldOptions o) {
    Time::Reset();
    Application::isHeadless = true;
    Application::quitRequested = false;
    Random::InitState(o.seed);
    PlayerPrefs::OpenInMemory();
    Clock::SetFake(DateTime(2026, 1, 1, 12, 0, 0));
    return o;
}
} // namespace

// SetQuiet hands back the former setting, which the destructor restores.
World::World(WorldOptions options)
    : options_(Prepare(options)), previousQuiet_(Debug::SetQuiet(options.quiet)), runtime_() {}

World::~World() {
    // Objects go first, while the fake clock and the log setting still hold for their teardown
    // code.
    runtime_.DestroyAll();
    Clock::ClearFake();
    Time::Reset();
    Debug::SetQuiet(previousQuiet_);
}

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        runtime_.Step(options_.frameTime);
}

bool World::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // The frame comes before the test, so a condition that already holds still costs one
        // frame.
        runtime_.Step(options_.frameTime);
        if (condition()) return true;
    }
    return false;
}

void World::StepSeconds(float seconds) {
    // The small subtraction keeps a rounding error from adding a frame: 0.5 s at 1/60 s stays 30
    // frames even if the division lands just above 30.
    int frames = static_cast<int>(std::ceil(seconds / options_.frameTime - 1e-4f));
    Step(frames);
}

GameObject* World::Create(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent);
}

int World::RegisterScene(const std::string& name, std::function<void()> builder) {
    return runtime_.RegisterScene(name, std::move(builder));
}

bool World::LoadScene(const std::string& name) {
    Scene s = runtime_.SceneByName(name);
    return s.IsValid() && runtime_.LoadNow(s.buildIndex);
}

} // namespace engine::testing
