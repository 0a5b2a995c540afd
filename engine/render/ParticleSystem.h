#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Gradient.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// A value picked at random between two bounds (equal bounds: a constant).
struct MinMax {
    /// Smallest value.
    float min = 0;
    /// Largest value.
    float max = 0;
    /// Zero.
    MinMax() = default;
    /// A constant.
    MinMax(float v) : min(v), max(v) {}
    /// A range.
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

/// A number of particles emitted at once at a time of the system's cycle.
struct ParticleBurst {
    /// Seconds into the cycle.
    float time = 0;
    /// How many particles.
    int count = 10;
};

/// The volume particles start in and the directions they fly off.
enum class ParticleShape {
    /// From a ball of `shapeRadius`, outwards in every direction.
    Sphere,
    /// From a half ball, outwards and upwards (+y of the object).
    Hemisphere,
    /// From a disc of `shapeRadius`, along the object's +z within `shapeAngle` degrees.
    Cone,
};

/// One live particle.
struct Particle {
    /// Position (world space, or local to the system when it does not simulate in world space).
    Vector3 position{0, 0, 0};
    /// Velocity in the same space, units per second.
    Vector3 velocity{0, 0, 0};
    /// Seconds since the particle was emitted.
    float age = 0;
    /// Seconds the particle lives.
    float lifetime = 1;
    /// Size at emission (world units across).
    float startSize = 1;
    /// Colour at emission.
    Color startColor = Color(1, 1, 1, 1);
};

/// Bursts and streams of small soft sprites (hits, explosions, muzzle flashes, dust). The system
/// simulates itself in its LateUpdate by the frame's scaled time, with or without a window, so
/// game code can wait on isPlaying(); the renderer draws the particles as quads facing the camera.
/// Deactivating the object stops and clears it; with playOnAwake it plays again when reactivated.
class ParticleSystem : public Component {
public:
    /// Length of one cycle in seconds.
    float duration = 1.0f;
    /// Start a new cycle when one ends.
    bool loop = true;
    /// Start playing whenever the object becomes active.
    bool playOnAwake = true;
    /// Seconds each particle lives.
    MinMax startLifetime = MinMax(1.0f);
    /// Speed at emission, units per second.
    MinMax startSpeed = MinMax(5.0f);
    /// Size at emission, world units across.
    MinMax startSize = MinMax(0.5f);
    /// Colour at emission.
    Color startColor = Color(1, 1, 1, 1);
    /// Second colour: each particle starts at a random blend of startColor and this (alpha 0: unused).
    Color startColorAlternate = Color(0, 0, 0, 0);
    /// Multiplier of the world's gravity (9.81 down) on the particles.
    float gravityModifier = 0.0f;
    /// Fraction of the speed lost per second.
    float drag = 0.0f;
    /// Particles keep their world position when the object moves (else they move with it).
    bool simulateInWorldSpace = true;
    /// Most particles alive at once.
    int maxParticles = 1000;

    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    /// Particles emitted at set times of each cycle.
    std::vector<ParticleBurst> bursts;

    /// Where particles start.
    ParticleShape shape = ParticleShape::Cone;
    /// Radius of the shape.
    float shapeRadius = 0.0f;
    /// Spread of the cone in degrees.
    float shapeAngle = 25.0f;

    /// Multiply the colour by colorOverLifetime at the particle's age ÷ lifetime.
    bool useColorOverLifetime = false;
    /// Colour over a particle's life (0 at birth, 1 at death).
    Gradient colorOverLifetime;
    /// Multiply the size by sizeOverLifetime at the particle's age ÷ lifetime.
    bool useSizeOverLifetime = false;
    /// Size factor over a particle's life.
    AnimationCurve sizeOverLifetime;

    /// Draw added to the scene (glows, sparks) instead of blended over it (smoke, debris).
    bool additive = false;
    /// Sprite of each particle; a soft round dot when empty.
    std::shared_ptr<Texture> texture;
    /// Seed of the system's own random numbers (0: a seed from the object, still repeatable).
    std::uint32_t randomSeed = 0;

    /// Starts (or restarts, once stopped) a cycle from its beginning; no effect while playing.
    void Play();
    /// Stops emitting; the particles alive fade out by themselves unless clear is set.
    void Stop(bool clear = false);
    /// Removes every live particle.
    void Clear() { particles_.clear(); }
    /// Emits particles right now, playing or not.
    void Emit(int count);
    /// Advances the system by seconds of game time (the engine calls it every frame).
    void Simulate(float deltaTime);

    /// Playing: emitting, or a non-looping cycle that ended still has particles alive.
    bool isPlaying() const { return playing_; }
    /// Still inside its cycles and emitting.
    bool isEmitting() const { return emitting_; }
    /// Neither playing nor holding particles.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    /// Number of live particles.
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// The live particles.
    const std::vector<Particle>& particles() const { return particles_; }
    /// A particle's current size and colour (over-lifetime modules applied).
    float SizeOf(const Particle& p) const;
    /// A particle's current colour (over-lifetime modules applied).
    Color ColorOf(const Particle& p) const;
    /// Position of a particle in world space.
    Vector3 WorldPosition(const Particle& p) const;

    /// Joins the systems that are drawn and plays when playOnAwake is set.
    void OnEnable() override;
    /// Leaves the drawn systems, stops and clears.
    void OnDisable() override;
    /// Simulates the frame's scaled time.
    void LateUpdate() override;

private:
    float Random01();
    float Pick(const MinMax& range) { return range.min + (range.max - range.min) * Random01(); }
    void EmitOne();
    void RunCycle(float from, float to);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;
    std::uint32_t rng_ = 1;
    std::uint32_t plays_ = 0;
    bool reseed_ = true;
};

} // namespace engine
