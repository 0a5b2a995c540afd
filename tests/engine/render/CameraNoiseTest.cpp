/*
 * Checks that camera noise follows its two gains: amplitude scales the offset and frequency drives
 * how it changes over time. The test steps one component through still, shaking and held phases in
 * turn, so each phase starts from the state the last one left.
 */
#include "engine/render/CameraNoise.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

TEST(CameraNoiseTest, GainsScaleTheShakeAndZeroGainsKeepTheCameraStill) {
    engine::testing::World world;
    auto* noise = world.Create("Camera")->AddComponent<engine::CameraNoise>();
    noise->amplitudeGain = 0;
    world.Step(10);
    EXPECT_EQ(noise->PositionOffset(), Vector3(0));
    EXPECT_EQ(noise->RollOffset(), 0.0f);

    noise->amplitudeGain = 0.3f;
    noise->frequencyGain = 0.1f;
    float largest = 0;
    Vector3 previous = noise->PositionOffset();
    int changes = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        Vector3 o = noise->PositionOffset();
        largest = std::max({largest, std::abs(o.x), std::abs(o.y)});
        changes += o != previous;
        previous = o;
        EXPECT_EQ(o.z, 0.0f) << "the shake stays in the picture plane";
    }
    // The offset differed from the one before on every one of the 60 steps.
    EXPECT_EQ(changes, 60);
    EXPECT_GT(largest, 0.02f);
    EXPECT_LE(largest, 0.3f * noise->positionAmplitude * 1.7f);

    // With no frequency the noise holds where it is.
    noise->frequencyGain = 0;
    Vector3 held = noise->PositionOffset();
    world.Step(5);
    EXPECT_EQ(noise->PositionOffset(), held);
    // The offset is proportional to the amplitude gain.
    noise->amplitudeGain = 0.6f;
    // No step is taken after the gain doubles from 0.3 to 0.6, so the offset must use the current
    // gain at the moment it is read.
    EXPECT_NEAR(noise->PositionOffset().x, held.x * 2, 1e-5f);
}

} // namespace
