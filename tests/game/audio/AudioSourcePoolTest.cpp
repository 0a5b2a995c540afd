/*
 * Checks how a pool of audio sources grows and recycles, on a headless world with the null device.
 * The first test drives a pool directly, while the second goes through the static AudioManager
 * calls and then looks at the sfx pool behind them. The clip lasts two seconds, so a source stays
 * busy until a test steps past that or stops it.
 */
#include "game/audio/AudioSourcePool.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "tests/game/audio/AudioTestKit.h"

#include <gtest/gtest.h>

using audiotest::Clip;

namespace {

struct AudioSourcePoolTest : ::testing::Test {
    audiotest::AudioWorld audio;
    std::unique_ptr<engine::AudioClip> twoSeconds = Clip("two_t", 2.0f);
    AudioSourcePool* pool = nullptr;
    void SetUp() override {
        pool = audio.world.Create("sfx")->AddComponent<AudioSourcePool>();
        pool->Initiate();
    }
};

TEST_F(AudioSourcePoolTest, OverlappingPlaysGrowThePoolAndFinishedSourcesAreReused) {
    engine::AudioSource* a = pool->Play(twoSeconds.get(), 0.5f, false);
    audio.world.Step(6);
    engine::AudioSource* b = pool->Play(twoSeconds.get(), 0.6f, false);
    engine::AudioSource* c = pool->Play(twoSeconds.get(), 0.7f, false);
    EXPECT_EQ(pool->AllSource.size(), 3u);
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_FLOAT_EQ(c->volume(), 0.7f);
    // The newest plays started a two-second clip just now, so 2.2 seconds ends all three. The next
    // play takes one of them, which leaves 3 - 1 = 2 in EmptySources.
    audio.world.StepSeconds(2.2f);
    engine::AudioSource* d = pool->Play(twoSeconds.get(), 0.4f, false);
    EXPECT_EQ(pool->AllSource.size(), 3u) << "a fourth play after the others ended makes no source";
    EXPECT_TRUE(d == a || d == b || d == c);
    EXPECT_EQ(pool->EmptySources.size(), 2u);
}

TEST_F(AudioSourcePoolTest, StopSourceFreesALoopAtOnceAndLeavesAOneShotToFinish) {
    AudioManager* manager = audio.world.Create("AudioManager")->AddComponent<AudioManager>();
    (void)manager;
    engine::AudioSource* once = AudioManager::PlayClip(twoSeconds.get(), ClipType::sfx, 0.5f, false);
    engine::AudioSource* loop = AudioManager::PlayClip(twoSeconds.get(), ClipType::sfx, 0.5f, true);
    ASSERT_TRUE(once && loop);
    AudioManager::StopSource(ClipType::sfx, once);
    EXPECT_TRUE(once->isPlaying()) << "a one-shot is left to finish";
    AudioManager::StopSource(ClipType::sfx, loop);
    EXPECT_FALSE(loop->isPlaying());
    AudioSourcePool* sfx = manager->Sources[ClipType::sfx].get();
    ASSERT_NE(sfx, nullptr);
    // The one-shot is still playing, so the stopped loop is the only source free for this play.
    EXPECT_EQ(AudioManager::PlayClip(twoSeconds.get(), ClipType::sfx, 0.5f, false), loop)
        << "the stopped loop is the next free source";
    EXPECT_EQ(sfx->AllSource.size(), 2u);
}

} // namespace
