#pragma once

#include "engine/core/Types.h"

#include <cstdint>

namespace engine {

/// A small, fast pseudo-random generator (xoshiro128**) that gives the same numbers for the same
/// seed on every platform and compiler.
class RandomGenerator {
public:
    /// The generator's whole state; never all zero.
    struct State {
        /// The four state words.
        std::uint32_t s[4] = {0, 0, 0, 0};
        /// Whether two states are the same.
        friend bool operator==(const State&, const State&) = default;
    };

    /// A generator seeded with 0.
    RandomGenerator() { Seed(0); }
    /// A generator seeded with the value.
    explicit RandomGenerator(std::uint64_t seed) { Seed(seed); }

    /// Restarts the sequence from a seed.
    void Seed(std::uint64_t seed);
    /// The next 32 random bits.
    std::uint32_t Next();
    /// A float uniform in [0, 1], both ends included.
    float NextFloat01();
    /// An integer uniform in [lo, hi], both ends included (lo <= hi).
    std::int32_t NextInt(std::int32_t lo, std::int32_t hi);

    /// The current state.
    const State& state() const { return state_; }
    /// Continues from a saved state (an all-zero state is replaced by the state of seed 0).
    void SetState(const State& state);

private:
    State state_;
};

/// The game's shared random numbers: one process-wide generator, seeded at start-up (and by test
/// worlds) so that seeded runs repeat exactly.
class Random {
public:
    /// The generator's state, saved and restored by tests.
    using State = RandomGenerator::State;

    /// Restarts the random numbers (and the GUID stream) from a seed.
    static void InitState(std::uint32_t seed);
    /// The current state of the random numbers.
    static State state();
    /// Continues the random numbers from a saved state.
    static void SetState(const State& state);
    /// A generator of its own for one consumer, seeded from the last InitState seed and the salt:
    /// it repeats with the run's seed and takes no numbers from the shared stream.
    static RandomGenerator Stream(std::uint64_t salt);

    /// A float uniform in [0, 1], both ends included.
    static float value();
    /// A float uniform between a and b; either bound may come out. The bounds may be in any order.
    static float Range(float a, float b);
    /// An integer uniform from a to b, both included; the bounds may be in any order.
    static int Range(int a, int b);
    /// A point uniform inside the sphere of radius 1.
    static Vector3 insideUnitSphere();
    /// A point uniform inside the circle of radius 1.
    static Vector2 insideUnitCircle();
    /// A direction uniform over the sphere of radius 1.
    static Vector3 onUnitSphere();

private:
    friend class Guid;
    static RandomGenerator& Generator();
    static RandomGenerator& GuidGenerator();
    static std::uint32_t& Seed();
};

} // namespace engine
