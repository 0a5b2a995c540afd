/*
 * Produces repeatable pseudo-random numbers: a 128-bit state is expanded from one seed, and
 * integers, floats and points in or on unit shapes are all derived from its 32-bit draws. The
 * static functions share one main generator, so each draw shifts what later callers get. GUIDs
 * have a separate generator, and the remembered seed feeds independent salted streams. InitState
 * resets all three together.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// The GUID stream starts from the same seed, scrambled differently, so it never shadows Random's.
constexpr std::uint64_t kGuidStream = 0x6A09E667F3BCC909ull;

} // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix64(x);
    std::uint64_t b = SplitMix64(x);
    State s;
    s.s[0] = static_cast<std::uint32_t>(a);
    s.s[1] = static_cast<std::uint32_t>(a >> 32);
    s.s[2] = static_cast<std::uint32_t>(b);
    s.s[3] = static_cast<std::uint32_t>(b >> 32);
    SetState(s);
}

// An all-zero state would yield zeros forever, since the step only shifts, rotates and XORs.
// Seed(0) replaces it; the recursion ends there because SplitMix64 cannot return zero for two
// successive counters.
void RandomGenerator::SetState(const State& state) {
    if (state == State{}) {
        Seed(0);
        return;
    }
    state_ = state;
}

std::uint32_t RandomGenerator::Next() {
    std::uint32_t* s = state_.s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes below; the order of these updates defines the sequence, so
    // reordering them breaks replay of saved seeds and states.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float RandomGenerator::NextFloat01() {
    // 24 random bits over 2^24 - 1 steps: exactly 0 and exactly 1 are both reachable.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

std::int32_t RandomGenerator::NextInt(std::int32_t lo, std::int32_t hi) {
    // Both ends are included and lo must not exceed hi. Widening to 64 bits lets the full int
    // range give 2^32, which would wrap to 0 in 32 bits.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1; // 1 .. 2^32
    std::uint32_t offset;
    if (span == (1ull << 32)) {
        offset = Next();
    } else {
        // Lemire's multiply-and-reject: unbiased, and the same on every platform.
        const std::uint32_t range = static_cast<std::uint32_t>(span);
        std::uint64_t m = static_cast<std::uint64_t>(Next()) * range;
        std::uint32_t low = static_cast<std::uint32_t>(m);
        if (low < range) {
            // Equals 2^32 mod range: for range 6 it is 4, so low words 0 to 3 are redrawn and each
            // result keeps equally many draws. Since it is below range, the outer test usually
            // avoids this division.
            const std::uint32_t threshold = static_cast<std::uint32_t>(-range) % range;
            while (low < threshold) {
                m = static_cast<std::uint64_t>(Next()) * range;
                low = static_cast<std::uint32_t>(m);
            }
        }
        offset = static_cast<std::uint32_t>(m >> 32);
    }
    return static_cast<std::int32_t>(static_cast<std::int64_t>(lo) + offset);
}

RandomGenerator& Random::Generator() {
    static RandomGenerator generator(0);
    return generator;
}

RandomGenerator& Random::GuidGenerator() {
    static RandomGenerator generator(kGuidStream);
    return generator;
}

std::uint32_t& Random::Seed() {
    static std::uint32_t seed = 0;
    return seed;
}

void Random::InitState(std::uint32_t seed) {
    Seed() = seed;
    Generator().Seed(seed);
    GuidGenerator().Seed(seed ^ kGuidStream);
}

// Depends on the seed and salt alone, not on draws already made or on SetState, and leaves the
// main generator untouched.
RandomGenerator Random::Stream(std::uint64_t salt) {
    std::uint64_t x = salt;
    return RandomGenerator(static_cast<std::uint64_t>(Seed()) ^ SplitMix64(x));
}

Random::State Random::state() {
    return Generator().state();
}

void Random::SetState(const State& state) {
    Generator().SetState(state);
}

float Random::value() {
    return Generator().NextFloat01();
}

float Random::Range(float a, float b) {
    const float u = value();
    // Written so that u = 0 gives a and u = 1 gives b exactly; rounding never leaves the bounds.
    const float x = a * (1.0f - u) + b * u;
    return std::clamp(x, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    if (a > b) std::swap(a, b);
    return Generator().NextInt(a, b);
}

Vector3 Random::insideUnitSphere() {
    // Points in the cube's corners are redrawn to keep the density even, so the number of draws
    // used varies.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float sq = glm::dot(p, p);
        // Points too near the centre are redrawn, which keeps the division away from zero.
        if (sq > 1e-8f) return p / std::sqrt(sq);
    }
}

} // namespace engine
