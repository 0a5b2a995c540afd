#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/NamedRegistry.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace engine;

namespace {

// A silent clip of a given length at 44.1 kHz.
std::unique_ptr<AudioClip> Clip(float seconds, const char* name = "test") {
    return std::make_unique<AudioClip>(name,
                                       std::vector<float>(static_cast<size_t>(seconds * 44100.0f), 0.0f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    engine::testing::World world; // 60 frames a second, headless: the null device
    AudioSource* source = nullptr;
    void SetUp() override {
        AudioDevice::UseNullDevice();
        source = world.Create("speaker")->AddComponent<AudioSource>();
    }
};

} // namespace

TEST_F(AudioSourceTest, HeadlessRunsUseTheNullDevice) {
    EXPECT_TRUE(AudioDevice::isNull());
}

// Two one-shots of a half-second clip, the second started a quarter second after the first: both
// sound together, each ends after its own length of frame time, and the source stops playing only
// when the last one is over.
TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsAfterItsLength) {
    auto clip = Clip(0.5f);
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(clip.get());
    world.Step(15);
    source->PlayOneShot(clip.get(), 0.5f);
    EXPECT_EQ(source->activeOneShots(), 2);
    world.Step(14); // 29 frames after the first
    EXPECT_EQ(source->activeOneShots(), 2);
    world.Step(1); // 30 frames: the first is over
    EXPECT_EQ(source->activeOneShots(), 1);
    EXPECT_TRUE(source->isPlaying());
    world.Step(14); // 29 frames after the second
    EXPECT_TRUE(source->isPlaying());
    world.Step(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->activeOneShots(), 0);
}

// Pausing holds the position and stops isPlaying; unpausing goes on from there.
TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseResumes) {
    auto clip = Clip(1.0f);
    source->clip = clip.get();
    source->Play();
    world.Step(30);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    world.Step(120);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    world.Step(29);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f + 29.0f / 60.0f, 1e-4f);
    world.Step(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

// A looping clip plays on and wraps its position; Stop ends it and every one-shot at once.
TEST_F(AudioSourceTest, LoopWrapsUntilStopped) {
    auto clip = Clip(0.5f);
    auto shot = Clip(2.0f, "shot");
    source->clip = clip.get();
    source->loop = true;
    source->Play();
    source->PlayOneShot(shot.get());
    world.Step(80); // 1.333 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 80.0f / 60.0f - 1.0f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->activeOneShots(), 0);
    world.Step();
    EXPECT_FALSE(source->isPlaying());
}

// Play restarts from the beginning; pitch speeds the clock up; a muted source still plays (silently).
TEST_F(AudioSourceTest, PlayRestartsPitchScalesAndMuteKeepsPlaying) {
    auto clip = Clip(1.0f);
    source->clip = clip.get();
    source->SetMute(true);
    source->Play();
    world.Step(30);
    EXPECT_TRUE(source->isPlaying());
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    source->SetPitch(2.0f);
    world.Step(29);
    EXPECT_TRUE(source->isPlaying());
    world.Step(1); // 30 frames at double speed cover the whole second
    EXPECT_FALSE(source->isPlaying());
}

// playOnAwake starts the main clip when the source is enabled; deactivating the object stops it;
// a disabled source refuses to play.
TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDeactivatingStops) {
    auto clip = Clip(5.0f);
    GameObject* go = world.Create("music");
    go->SetActive(false);
    auto* music = go->AddComponent<AudioSource>();
    music->clip = clip.get();
    music->loop = true;
    go->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    music->Play();
    music->PlayOneShot(clip.get());
    EXPECT_FALSE(music->isPlaying());
}
