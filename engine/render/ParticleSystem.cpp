/*
 * Keeps a pool of particles alive: each frame LateUpdate calls Simulate, which first ages and
 * moves the particles already there, then emits for the time that passed. RunCycle turns a stretch
 * of the cycle into whole particles, and EmitOne gives each one its start values in world or local
 * space. Emitting last means a new particle ends the frame at its start position with age 0.
 * SizeOf, ColorOf and WorldPosition work out the current look from the stored start values and
 * change nothing.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kShortestCycle = 0.001f;
} // namespace

float ParticleSystem::Random01() {
    // xorshift32: small, fast and independent of the game's random numbers.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    if (playing_ && emitting_) return;
    ++plays_;
    reseed_ = true; // at the first emission, so a seed set right after the system woke still counts
    playing_ = emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    if (reseed_) {
        // A set seed repeats the same sequence after each Play; otherwise plays_ varies it from
        // one play to the next.
        std::uint32_t seed =
            randomSeed != 0 ? randomSeed
                            : static_cast<std::uint32_t>(InstanceId() * 2654435761ull) ^ (plays_ * 40503u);
        // Xorshift can never leave a state of zero.
        rng_ = seed != 0 ? seed : 0x9E3779B9u;
        reseed_ = false;
    }
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    // The mean of the axes: a scale of (1, 2, 3) gives 2.
    float scale = (std::abs(s.x) + std::abs(s.y) + std::abs(s.z)) / 3.0f;

    Vector3 dir(0, 0, 1), start(0, 0, 0);
    switch (shape) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
        // Uniform direction, then a radius that fills the ball evenly.
        float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * Mathf::PI;
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = Vector3(r * std::cos(a), z, r * std::sin(a));
        if (shape == ParticleShape::Hemisphere) dir.y = std::abs(dir.y);
        // Volume grows with the cube of the radius, so the cube root evens it out: a draw of 0.125
        // lands at half the radius.
        start = dir * (shapeRadius * std::cbrt(Random01()));
        break;
    }
    case ParticleShape::Cone: {
        float a = Random01() * 2.0f * Mathf::PI;
        float spread = std::sqrt(Random01()); // even over the disc
        // Tilt and start share `spread`: the centre flies straight, the rim at the full angle.
        float tilt = glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f)) * spread;
        dir = Vector3(std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt));
        start = Vector3(std::cos(a), std::sin(a), 0) * (shapeRadius * spread);
        break;
    }
    }

    Particle p;
    float speed = Pick(startSpeed);
    if (simulateInWorldSpace) {
        p.position = t->TransformPoint(start);
        p.velocity = t->TransformDirection(dir) * speed * scale;
    } else {
        p.position = start;
        p.velocity = dir * speed;
    }
    p.lifetime = std::max(0.0f, Pick(startLifetime));
    p.startSize = Pick(startSize) * scale;
    p.startColor =
        startColorAlternate.a > 0 ? Color::Lerp(startColor, startColorAlternate, Random01()) : startColor;
    particles_.push_back(p);
}

// The range is half open, so a burst on the border of two steps fires once, in the later one.
void ParticleSystem::RunCycle(float from, float to) {
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
    // Fractions wait for later frames: 10 per second over 0.05 s adds 0.5, one particle every
    // second step.
    rateCarry_ += rateOverTime * (to - from);
    int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    Emit(n);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime < 0) deltaTime = 0;
    // Age and move what is alive.
    if (!particles_.empty()) {
        Vector3 gravity(0, -kGravity * gravityModifier, 0);
        if (!simulateInWorldSpace) gravity = transform()->InverseTransformDirection(gravity);
        // Held at zero, since a strong drag over a long frame would otherwise reverse the
        // velocity.
        const float keep = std::max(0.0f, 1.0f - drag * deltaTime);
        for (Particle& p : particles_) {
            p.age += deltaTime;
            p.velocity = (p.velocity + gravity * deltaTime) * keep;
            p.position += p.velocity * deltaTime;
        }
        particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                        [](const Particle& p) { return p.age >= p.lifetime; }),
                         particles_.end());
    }
    // Emit for the time that passed, cycle by cycle.
    const float cycle = std::max(duration, kShortestCycle);
    // The duration may have been shortened while the cycle ran.
    if (time_ > cycle) time_ = cycle;
    float left = deltaTime;
    // A long step can cross cycle ends: at 0.75 of a looping 1 s cycle, 0.5 s runs 0.75 to 1, then
    // 0 to 0.25.
    while (emitting_ && left > 0) {
        const float toEnd = cycle - time_;
        const float step = std::min(left, toEnd);
        RunCycle(time_, time_ + step);
        // Set exactly, as rounding in the sum could stop just short of the end.
        time_ = step == toEnd ? cycle : time_ + step;
        left -= step;
        if (time_ >= cycle) {
            if (loop) {
                time_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (!useSizeOverLifetime) return p.startSize;
    // A lifetime of zero counts as the end of life and avoids dividing by it.
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return p.startSize * sizeOverLifetime.Evaluate(t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!useColorOverLifetime) return p.startColor;
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return p.startColor * colorOverLifetime.Evaluate(t);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulateInWorldSpace ? p.position : transform()->TransformPoint(p.position);
}

void ParticleSystem::OnEnable() {
    RenderList<ParticleSystem>::Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    RenderList<ParticleSystem>::Remove(this);
    Stop(true);
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime());
}

} // namespace engine
