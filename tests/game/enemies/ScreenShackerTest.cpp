/*
 * Checks how shakes drive the gains of a camera's noise: the curve's value is scaled by the
 * shake's amplitude and frequency while the shake lasts. MakeShacker builds the camera, the noise
 * and the shacker; the tests then start shakes, step the world and read the gains back from the
 * noise.
 */
#include "tests/game/player/FightFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "game/enemies/ScreenShacker.h"

#include <tuple>
#include <vector>

namespace {
struct ScreenShackerTest : FightFixture {
    engine::CameraNoise* noise = nullptr;
    // The build scope lets the camera and curve be set before the shacker wakes. The gains start
    // at 3 so that reading 0 later proves the shacker reset them. Also fills `noise`, which is
    // null until then.
    ScreenShacker* MakeShacker(engine::AnimationCurve curve) {
        engine::BuildScope scope;
        auto* cam = engine::GameObject::Create("Camera");
        auto* camera = cam->AddComponent<engine::Camera>();
        noise = cam->AddComponent<engine::CameraNoise>();
        noise->amplitudeGain = 3;
        noise->frequencyGain = 3;
        auto* shacker = engine::GameObject::Create("Shake")->AddComponent<ScreenShacker>();
        shacker->cCamera = camera;
        shacker->shakeCurve = curve;
        return shacker;
    }
};
} // namespace

TEST_F(ScreenShackerTest, RestsAtCreationAndFindsItselfInTheScene) {
    ScreenShacker* shacker = MakeShacker(engine::AnimationCurve::Linear(0, 1, 1, 0));
    EXPECT_EQ(noise->amplitudeGain, 0);
    EXPECT_EQ(noise->frequencyGain, 0);
    EXPECT_EQ(ScreenShacker::Instance(), shacker);
    EXPECT_EQ(shacker->Noise(), noise);
}

TEST_F(ScreenShackerTest, PresetsScaleTheCurveByTheirAmplitudeAndFrequency) {
    // A flat curve at 1 leaves exactly the preset's gains after the first step.
    ScreenShacker* shacker = MakeShacker(engine::AnimationCurve::Linear(0, 1, 1, 1));
    // startShake takes its amplitude and frequency from these two fields, as its row in the table
    // expects.
    shacker->test1 = 0.7f;
    shacker->test2 = 0.2f;
    using Preset = void (ScreenShacker::*)();
    const std::vector<std::tuple<Preset, float, float>> cases = {
        {&ScreenShacker::SmallShake, 0.3f, 0.1f},
        {&ScreenShacker::MediumShake, 0.5f, 0.1f},
        {&ScreenShacker::HeavyShake, 1.0f, 0.1f},
        {&ScreenShacker::startShake, 0.7f, 0.2f},
    };
    for (const auto& [preset, amplitude, frequency] : cases) {
        world.StepSeconds(0.6f); // the previous shake is over
        (shacker->*preset)();
        // No step lies between the call and these reads, so a preset has to write its first gains
        // at once.
        EXPECT_FLOAT_EQ(noise->amplitudeGain, amplitude);
        EXPECT_FLOAT_EQ(noise->frequencyGain, frequency);
    }
}

TEST_F(ScreenShackerTest, FollowsTheCurveAndTwoShakesRunUntilTheLaterEnds) {
    ScreenShacker* shacker = MakeShacker(engine::AnimationCurve::Linear(0, 1, 1, 0));
    shacker->CreateShake(1.0f, 0.5f, 0.5f);
    world.StepSeconds(0.25f);
    // 0.25 s of 0.5 s puts the curve at 0.5: amplitude 1 * 0.5 = 0.5 and frequency 0.5 * 0.5 =
    // 0.25. The tolerance leaves room for a frame's difference.
    EXPECT_NEAR(noise->amplitudeGain, 0.5f, 0.05f) << "half way down the curve";
    EXPECT_NEAR(noise->frequencyGain, 0.25f, 0.03f);
    shacker->CreateShake(1.0f, 0.5f, 0.5f);
    world.StepSeconds(0.3f);
    // At 0.55 s the first shake, due to end at 0.5 s, is over. The second has run 0.3 s of its 0.5
    // s, so the curve gives about 0.4.
    EXPECT_GT(noise->amplitudeGain, 0.2f) << "the first ended; the second still shakes";
    world.StepSeconds(0.3f);
    EXPECT_EQ(noise->amplitudeGain, 0) << "a curve ending at 0 leaves the camera at rest";
    shacker->CreateShake(1.0f, 1.0f, 0.0f);
    EXPECT_EQ(noise->amplitudeGain, 0) << "no duration, no shake";
}
