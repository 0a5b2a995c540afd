#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <functional>
#include <string>

namespace engine::testing {

/// Settings of a test world.
struct WorldOptions {
    /// Seed of the random generators.
    unsigned seed = 12345;
    /// Length of every frame, seconds.
    float frameTime = 1.0f / 60.0f;
    /// Keep the log off the console (captures still record).
    bool quiet = true;
};

/// A headless engine for tests: in-memory stored settings, seeded random numbers, fixed frame
/// time and a fake wall clock. Only one world lives at a time.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Runs frames.
    void Step(int frames = 1);
    /// Runs frames until the condition holds (tested after each frame); false if it never did.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames);
    /// Runs frames covering at least the given seconds of unscaled time.
    void StepSeconds(float seconds);

    /// Creates an object in the current scene.
    GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    /// Registers a scene builder; returns its build index.
    int RegisterScene(const std::string& name, std::function<void()> builder);
    /// Loads a registered scene right away (outside any frame).
    bool LoadScene(const std::string& name);

    /// The engine under test.
    Runtime& runtime() { return runtime_; }
    /// Length of each frame.
    float frameTime() const { return options_.frameTime; }

private:
    WorldOptions options_;
    bool previousQuiet_ = false;
    Runtime runtime_;
};

} // namespace engine::testing
