/*
 * Runs particle systems frame by frame and checks how many particles live, when the system counts
 * as emitting, playing or stopped, and where its particles are. Each test gets a system from Make,
 * sets its fields before the first frame and then steps the world, with expected counts worked out
 * from frames of 1/60 s. Several systems may share one world, so results are read from the system
 * under test, not from the world.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

using engine::ParticleSystem;
using engine::Vector3;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Returns a system that emits nothing until a test adds a rate or a burst. With active set to
    // false the object is switched off before the component is added, so playOnAwake can still be
    // changed before it wakes.
    ParticleSystem* Make(bool active = true) {
        auto* go = world.Create("Effect");
        if (!active) go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->loop = false;
        ps->duration = 1.0f;
        ps->startLifetime = 0.5f;
        return ps;
    }
    engine::testing::World world; // 1/60 s frames
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountOnTheFirstFrameAndParticlesDieAfterTheirLifetime) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0.0f, 25}};
    EXPECT_TRUE(ps->isPlaying()); // plays on awake
    world.Step();
    EXPECT_EQ(ps->particleCount(), 25);
    world.Step(28); // 29 frames: 0.483 s < 0.5 s
    EXPECT_EQ(ps->particleCount(), 25);
    world.Step(2); // 31 frames: past 0.5 s
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsPlayingOnceItsCycleEndedAndItsParticlesDied) {
    // Duration 1 s: emission ends with the cycle; the system plays until its last particle died.
    for (float lifetime : {0.25f, 1.5f}) {
        SCOPED_TRACE(lifetime);
        ParticleSystem* ps = Make();
        ps->startLifetime = lifetime;
        ps->rateOverTime = 20;
        // 58 frames are 0.967 s, just inside the cycle; three more make 1.017 s, just past it.
        world.Step(58);
        EXPECT_TRUE(ps->isEmitting());
        world.Step(3);
        EXPECT_FALSE(ps->isEmitting());
        EXPECT_TRUE(ps->isPlaying());
        // The clock stops at the duration instead of running on to 1.017 s.
        EXPECT_NEAR(ps->time(), 1.0f, 1e-5f);
        int alive = ps->particleCount();
        int frames = 61;
        // The frame limit makes a system that never stops fail the checks below rather than hang
        // the test.
        while (ps->isPlaying() && frames < 400) {
            world.Step();
            ++frames;
            EXPECT_LE(ps->particleCount(), alive) << "nothing is emitted after the cycle";
        }
        // The last particle is emitted near frame 60 and lives out its lifetime: about 75 frames
        // for 0.25 s, 150 for 1.5 s. The tolerance of 3 matches the gap between particles at 20
        // per second.
        EXPECT_NEAR(frames, 60 + lifetime * 60, 3);
        EXPECT_TRUE(ps->isStopped());
    }
}

TEST_F(ParticleSystemTest, LoopingSystemRepeatsItsBurstsEveryCycleAndEmitsAtItsRate) {
    ParticleSystem* ps = Make();
    ps->loop = true;
    ps->duration = 0.5f;
    ps->startLifetime = 10;
    ps->bursts = {{0.0f, 3}, {0.25f, 2}};
    world.Step(55); // 0.92 s: both bursts of two cycles
    // Bursts at 0, 0.25, 0.5 and 0.75 s give 3 + 2 + 3 + 2. The third cycle would begin at 1 s,
    // and a lifetime of 10 s keeps them all alive.
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());

    ParticleSystem* stream = Make();
    stream->loop = true;
    stream->rateOverTime = 30;
    stream->startLifetime = 10;
    world.Step(120); // 2 s at 30 per second
    EXPECT_NEAR(stream->particleCount(), 60, 1);
}

TEST_F(ParticleSystemTest, StopEndsEmissionLetsParticlesLiveOutAndPlayRestarts) {
    ParticleSystem* ps = Make();
    ps->loop = true;
    ps->rateOverTime = 60;
    world.Step(10);
    int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    // Stopping takes effect at once for isPlaying, though the living particles remain.
    EXPECT_FALSE(ps->isPlaying());
    world.Step();
    EXPECT_LE(ps->particleCount(), alive) << "stopped systems emit nothing";
    // With the frame above, 41 frames or 0.68 s have passed since Stop, more than the 0.5 s
    // lifetime.
    world.Step(40);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0);
    world.Step(5);
    EXPECT_GT(ps->particleCount(), 0);

    // Passing true removes the living particles immediately, with no frame in between.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeNothingHappensUntilPlayAndDeactivationClears) {
    ParticleSystem* ps = Make(false);
    ps->playOnAwake = false;
    ps->bursts = {{0.0f, 5}};
    ps->gameObject()->SetActive(true);
    world.Step(3);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // Emit works on a system that is not playing.
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Play();
    world.Step();
    // The 4 particles emitted by hand survive Play, and the burst at time 0 adds 5.
    EXPECT_EQ(ps->particleCount(), 9);

    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFlyFromTheEmitterFallWithGravityAndFollowTheirCurves) {
    ParticleSystem* ps = Make();
    ps->transform()->SetPosition(Vector3(5, 0, 0));
    ps->shape = engine::ParticleShape::Cone;
    ps->shapeAngle = 0; // straight along +z
    ps->startSpeed = 2;
    ps->gravityModifier = 1;
    ps->startLifetime = 2;
    ps->startSize = 0.4f;
    ps->useSizeOverLifetime = true;
    ps->sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0);
    ps->useColorOverLifetime = true;
    ps->colorOverLifetime =
        engine::Gradient({{engine::Color(1, 0, 0, 1), 0}, {engine::Color(0, 0, 1, 1), 1}}, {});
    ps->bursts = {{0.0f, 1}};
    world.Step(61); // emitted on frame 1, then a second of flight
    ASSERT_EQ(ps->particleCount(), 1);
    const engine::Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 5, 1e-4f);
    // Speed 2 for one second gives z = 2, and gravity alone gives y = -4.9. The tolerances leave
    // room for moving in steps.
    EXPECT_NEAR(p.position.z, 2, 0.02f);
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.2f);
    // One second of a two-second life puts both curves at their middle: size 0.4 times 0.5, and
    // equal parts of red and blue.
    EXPECT_NEAR(ps->SizeOf(p), 0.2f, 0.01f); // half its life
    engine::Color c = ps->ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // Each call adds a system to the same world and steps the earlier ones too. Equal results
    // therefore also show that a system's random numbers do not depend on its neighbours.
    auto positions = [this](std::uint32_t seed) {
        ParticleSystem* ps = Make();
        ps->shape = engine::ParticleShape::Sphere;
        ps->shapeRadius = 1;
        ps->startSpeed = engine::MinMax(1, 3);
        ps->randomSeed = seed;
        ps->bursts = {{0.0f, 8}};
        world.Step(3);
        std::vector<Vector3> out;
        for (const auto& p : ps->particles())
            out.push_back(p.position);
        return out;
    };
    auto a = positions(42), b = positions(42), c = positions(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 12;
    ps->bursts = {{0.0f, 50}};
    world.Step();
    // A burst of 50 is cut to the 12 that fit.
    EXPECT_EQ(ps->particleCount(), 12);
}

} // namespace
