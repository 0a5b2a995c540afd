/*
 * Checks the clip manager that rate-limits sound effects, scales volumes and switches music on and
 * off. The fixture builds a small audio world with one manager, and the tests play clips directly
 * or through scene components, then look at start counts, the packs kept per clip name and the
 * state of their sources. Settings go through static flags and stored preferences, so a test may
 * change a flag first and then watch what the next play or update does. Game time moves by
 * stepping the world, which is what lets a rate limit run out.
 */
#include "game/audio/AAduioPlayerManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "game/audio/AAudioPlayer.h"
#include "game/audio/ABackgroundMusic.h"
#include "tests/game/audio/AudioTestKit.h"

#include <gtest/gtest.h>

using audiotest::Clip;
using audiotest::Starts;

namespace {

// The three clips have different names because both packs and start counts are looked up by name.
// The effects last 0.3 s, longer than the 0.1 s rate used below, so accepted plays can overlap.
struct AAduioPlayerManagerTest : ::testing::Test {
    audiotest::AudioWorld audio;
    std::unique_ptr<engine::AudioClip> punch = Clip("punch_t", 0.3f);
    std::unique_ptr<engine::AudioClip> kick = Clip("kick_t", 0.3f);
    std::unique_ptr<engine::AudioClip> song = Clip("song_t", 2.0f);
    AAduioPlayerManager* manager = nullptr;
    void SetUp() override {
        manager = audio.world.Create("Audio")->AddComponent<AAduioPlayerManager>();
        // One frame runs before each test body, so the manager is already up when the first play
        // arrives.
        audio.world.Step();
    }
    // Runs frames until `seconds` of game time have passed since `since`.
    void StepUntilElapsed(float since, float seconds) {
        // A failed ASSERT leaves this helper but not the test that called it: a timeout marks the
        // test failed while its body carries on.
        ASSERT_TRUE(audio.world.StepUntil([&] { return engine::Time::time() - since >= seconds; }, 600));
    }
};

TEST_F(AAduioPlayerManagerTest, FreshInstallPlaysWithSoundAndMusicOnAtFullVolume) {
    EXPECT_TRUE(AAduioPlayerManager::IsSoundOn());
    EXPECT_TRUE(AAduioPlayerManager::IsMusicOn());
    EXPECT_FLOAT_EQ(AAduioPlayerManager::SoundEffectVolume(), 1.0f);
    EXPECT_FLOAT_EQ(AAduioPlayerManager::MusicEffectVolume(), 1.0f);
    EXPECT_EQ(AAduioPlayerManager::Instance(), manager);
}

// Two plays of one clip 0.05 s apart with rate 0.1: only the first sounds; one 0.1 s after the
// accepted play sounds again. The drop is not queued.
TEST_F(AAduioPlayerManagerTest, RateLimitDropsReplaysOfAClipWithinItsRate) {
    // Taken in the same frame as the accepted play, so the later wait is measured from that play
    // and not from the dropped one.
    const float first = engine::Time::time();
    manager->PlayAudio(punch.get(), 0.8f, 0.1f);
    audio.world.Step(3); // 0.05 s
    manager->PlayAudio(punch.get(), 0.8f, 0.1f);
    EXPECT_EQ(Starts("punch_t"), 1);
    EXPECT_EQ(manager->DroppedPlays("punch_t"), 1);
    // Waits on the clock instead of counting frames: six steps of 1/60 s may add up to slightly
    // less than 0.1 in floating point, and the play would then still be inside the rate.
    StepUntilElapsed(first, 0.1f);
    manager->PlayAudio(punch.get(), 0.8f, 0.1f);
    EXPECT_EQ(Starts("punch_t"), 2);
    // Thirty frames are 0.5 s, well past the rate, so a queued play would have shown up by now.
    audio.world.Step(30);
    EXPECT_EQ(Starts("punch_t"), 2) << "a dropped play is not played later";
}

TEST_F(AAduioPlayerManagerTest, DifferentClipsNeverLimitEachOtherAndOverlappingPlaysMix) {
    manager->PlayAudio(punch.get(), 0.5f, 0.1f);
    manager->PlayAudio(kick.get(), 0.5f, 0.1f);
    EXPECT_EQ(Starts("punch_t"), 1);
    EXPECT_EQ(Starts("kick_t"), 1);
    // The size is asserted before the lookups because indexing a map by a missing key can itself
    // add an entry.
    ASSERT_EQ(manager->_soundEffectPacks.size(), 2u);
    EXPECT_NE(manager->_soundEffectPacks["punch_t"].source.get(),
              manager->_soundEffectPacks["kick_t"].source.get());
    // One pack per clip: a later accepted play reuses the source, and the two plays overlap.
    audio.world.Step(7);
    // Seven frames are about 0.117 s: past the 0.1 s rate, so the play is accepted, but within the
    // 0.3 s clip, so the first play is still sounding and two one-shots are active.
    manager->PlayAudio(punch.get(), 0.5f, 0.1f);
    EXPECT_EQ(manager->_soundEffectPacks.size(), 2u);
    EXPECT_EQ(manager->_soundEffectPacks["punch_t"].source->activeOneShots(), 2);
}

TEST_F(AAduioPlayerManagerTest, SoundOffCreatesNoPackAndNoSource) {
    AAduioPlayerManager::SetIsSoundOn(false);
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsSoundPrefKey", -1), 0);
    manager->PlayAudio(punch.get(), 1.0f, 0.1f);
    EXPECT_TRUE(manager->_soundEffectPacks.empty());
    EXPECT_EQ(manager->gameObject()->GetComponent<engine::AudioSource>(), nullptr);
    EXPECT_EQ(Starts("punch_t"), 0);
}

// The volume setting scales every pack's base volume, which is the one the pack was created with.
TEST_F(AAduioPlayerManagerTest, VolumeSettingsScaleTheBaseVolumeOfEveryPack) {
    manager->SetSoundEffectVolume(0.5f);
    manager->PlayAudio(punch.get(), 0.8f, 0.1f);
    AudioPack& pack = manager->_soundEffectPacks["punch_t"];
    EXPECT_FLOAT_EQ(pack.baseVolume, 0.8f);
    EXPECT_FLOAT_EQ(pack.source->volume(), 0.4f);
    manager->SetSoundEffectVolume(0.25f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SoundEffectVolumePrefKey", 0), 0.25f);
    // 0.8 × 0.25 = 0.2. Scaling the current volume of 0.4 again would give 0.1, so this shows the
    // factor is applied to the base and does not build up.
    EXPECT_FLOAT_EQ(pack.source->volume(), 0.2f);
}

TEST_F(AAduioPlayerManagerTest, MusicVolumeHalfOnBaseHalfGivesAQuarterAndPausesWithMusicOff) {
    audio.world.Create("Music")->AddComponent<ABackgroundMusic>()->music = song.get();
    audio.world.Step();
    // Only the clip was set on the component, so the base volume of 0.5 checked below is the
    // component's own default.
    AudioPack& pack = manager->_musicPacks["song_t"];
    ASSERT_TRUE(pack.source);
    EXPECT_FLOAT_EQ(pack.baseVolume, 0.5f);
    EXPECT_TRUE(pack.source->loop);
    EXPECT_TRUE(pack.source->isPlaying());

    AAduioPlayerManager::SetIsMusicOn(false);
    EXPECT_TRUE(pack.source->isPlaying()) << "the flag alone changes nothing at once";
    // Applies both settings at once: the volume becomes 0.5 × 0.5 = 0.25, and the music flag
    // cleared above now pauses the source.
    manager->SetMusicEffectVolume(0.5f);
    EXPECT_FLOAT_EQ(pack.source->volume(), 0.25f);
    EXPECT_TRUE(pack.source->isPaused());

    AAduioPlayerManager::SetIsMusicOn(true);
    manager->UpdateMusicVolumes();
    EXPECT_TRUE(pack.source->isPlaying());
}

TEST_F(AAduioPlayerManagerTest, MusicSetUpWhileOffStaysSilentUntilSwitchedOnAndUpdated) {
    AAduioPlayerManager::SetIsMusicOn(false);
    manager->PlayMusic(song.get(), 0.5f, 0.1f);
    // Unlike a sound effect, music gets its pack and source even while switched off, which gives
    // the later update something to start.
    engine::AudioSource* source = manager->_musicPacks["song_t"].source.get();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Starts("song_t"), 0);
    AAduioPlayerManager::SetIsMusicOn(true);
    manager->UpdateMusicVolumes();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Starts("song_t"), 1);
}

TEST_F(AAduioPlayerManagerTest, AudioPlayerPlaysOnEveryEnablingOnlyWhenAsked) {
    engine::GameObject* go = audio.world.Create("Door");
    // Inactive while the component is added and filled in, so the first enabling already sees the
    // clip and volume.
    go->SetActive(false);
    auto* player = go->AddComponent<AAudioPlayer>();
    player->clip = kick.get();
    player->volume = 0.6f;
    go->SetActive(true);
    EXPECT_EQ(Starts("kick_t"), 0) << "playOnAwake is off";
    go->SetActive(false);
    player->playOnAwake = true;
    go->SetActive(true);
    EXPECT_EQ(Starts("kick_t"), 1);
    EXPECT_FLOAT_EQ(manager->_soundEffectPacks["kick_t"].baseVolume, 0.6f);
}

} // namespace
