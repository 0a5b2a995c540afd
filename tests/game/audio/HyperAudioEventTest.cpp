/*
 * Plays audio events through a live AudioManager and inspects the source each one leaves in
 * cachedSource: its clip, its volume and whether it loops. Most events are plain local objects
 * filled in by hand, while the last test loads them from JSON through the asset database. The
 * manager has to exist before PlayClip, since a play without one gives no source. Pooled sources
 * change hands, so an event may act on its cached source only while that source is still its own.
 */
#include "game/audio/HyperAudioEvent.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/AssetDatabase.h"
#include "game/audio/AudioManager.h"
#include "tests/game/audio/AudioTestKit.h"

#include <gtest/gtest.h>

#include <set>

using audiotest::Clip;

namespace {

struct HyperAudioEventTest : ::testing::Test {
    audiotest::AudioWorld audio;
    std::unique_ptr<engine::AudioClip> one = Clip("one_t", 0.2f);
    std::unique_ptr<engine::AudioClip> two = Clip("two_t", 0.2f);
    std::unique_ptr<engine::AudioClip> three = Clip("three_t", 0.2f);
    std::unique_ptr<engine::AudioClip> hum = Clip("hum_t", 1.0f);
    void SetUp() override { audio.world.Create("AudioManager")->AddComponent<AudioManager>(); }
};

TEST_F(HyperAudioEventTest, SequencedEventPlaysItsClipsInOrderAndWraps) {
    HyperAudioEvent_Sequenced e;
    e.clips = {one.get(), two.get(), three.get()};
    // Equal ends leave a single possible volume, so the check after the loop can be exact.
    e.volumeRange = {0.5f, 0.5f};
    std::vector<std::string> played;
    // Three clips and four plays: the fourth has to come round to the first clip again.
    for (int i = 0; i < 4; ++i) {
        e.PlayClip();
        ASSERT_TRUE(e.cachedSource);
        played.push_back(e.cachedSource->clip->name());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"one_t", "two_t", "three_t", "one_t"}));
    EXPECT_FLOAT_EQ(e.cachedSource->volume(), 0.5f);
}

TEST_F(HyperAudioEventTest, RandomEventPicksAmongItsClipsAtAVolumeInItsRange) {
    HyperAudioEvent_Random e;
    e.clips = {one.get(), two.get()};
    e.volumeRange = {0.2f, 0.4f};
    std::set<std::string> seen;
    // If each pick is an even choice between the two clips, forty plays miss one of them with odds
    // of 2 x 0.5^40, about two in a trillion, so comparing the whole set is stable in practice.
    for (int i = 0; i < 40; ++i) {
        e.PlayClip();
        ASSERT_TRUE(e.cachedSource);
        seen.insert(e.cachedSource->clip->name());
        EXPECT_GE(e.cachedSource->volume(), 0.2f);
        EXPECT_LE(e.cachedSource->volume(), 0.4f);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"one_t", "two_t"}));
    EXPECT_EQ(e.clipType, ClipType::sfx);
    EXPECT_FALSE(e.loop());
}

TEST_F(HyperAudioEventTest, LoopEventStopsAndRelevelsOnlyItsOwnClip) {
    HyperAudioEvent_loop loop;
    loop.clip = hum.get();
    loop.volumeRange = {0.8f, 0.8f};
    loop.PlayClip();
    engine::AudioSource* source = loop.cachedSource.get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    loop.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    loop.StopAudio();
    EXPECT_FALSE(source->isPlaying());

    // The freed source is handed to another clip; the loop event must not touch it any more.
    loop.PlayClip();
    engine::AudioSource* reused = loop.cachedSource.get();
    // Stopping through the manager goes round the loop event, which is not told that its source is
    // free for others.
    AudioManager::StopSource(ClipType::sfx, reused);
    HyperAudioEvent_Simple other;
    other.clip = two.get();
    other.volumeRange = {0.6f, 0.6f};
    other.PlayClip();
    ASSERT_EQ(other.cachedSource.get(), reused) << "the pool reused the loop's source";
    // If the event still acted on the source, these two calls would leave it silent at 0.1 instead
    // of playing at 0.6.
    loop.SetVolume(0.1f);
    loop.StopAudio();
    EXPECT_TRUE(reused->isPlaying());
    EXPECT_FLOAT_EQ(reused->volume(), 0.6f);
}

TEST_F(HyperAudioEventTest, WithoutAManagerAPlayGivesNoSource) {
    // This removes the manager that SetUp created.
    audio.world.runtime().DestroyAll();
    HyperAudioEvent_Simple e;
    e.clip = one.get();
    e.PlayClip();
    EXPECT_FALSE(e.cachedSource);
}

TEST_F(HyperAudioEventTest, DesignersWriteEventsAsDataAssets) {
    // The JSON names clips by string and an unknown name is an error, so the clips are registered
    // before the asset is loaded.
    engine::AudioLibrary::Register(Clip("asset_a", 0.1f));
    engine::AudioLibrary::Register(Clip("asset_b", 0.1f));
    auto result = engine::AssetDatabase::LoadFromString(
        R"({"type": "HyperAudioEvent_Sequenced", "name": "Steps", "clipType": "music",
            "volumeRange": [0.3, 0.6], "clips": ["asset_a", "asset_b"]})",
        "Steps.json");
    ASSERT_TRUE(result.ok()) << result.error();
    auto* steps = engine::AssetDatabase::Find<HyperAudioEvent_Sequenced>("Steps");
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->clipType, ClipType::music);
    EXPECT_FLOAT_EQ(steps->volumeRange.x, 0.3f);
    EXPECT_FLOAT_EQ(steps->volumeRange.y, 0.6f);
    ASSERT_EQ(steps->clips.size(), 2u);
    EXPECT_EQ(steps->clips[1]->name(), "asset_b");
    engine::AssetDatabase::Clear();

    // A designer's slip is named, not guessed at.
    const struct {
        const char* json;
        const char* mentions;
    } broken[] = {
        {R"({"type": "HyperAudioEvent_Simple", "name": "A", "clip": "asset_a", "clipType": "Music"})",
         "clipType"},
        {R"({"type": "HyperAudioEvent_Simple", "name": "B", "clip": "asset_a", "volumeRange": [0.9, 0.2]})",
         "volumeRange"},
        {R"({"type": "HyperAudioEvent_Simple", "name": "C", "clip": "asset_a", "volumeRange": [0.5]})",
         "volumeRange"},
        {R"({"type": "HyperAudioEvent_Random", "name": "D", "clips": ["asset_a", "no_such_clip"]})",
         "no_such_clip"},
    };
    // Each case breaks one rule: the clip type is case-sensitive ("music" loads above, "Music"
    // does not), a range has two numbers and runs from low to high, and a clip name has to be
    // registered. The error must give both the offending field or value and the file name.
    for (const auto& b : broken) {
        auto bad = engine::AssetDatabase::LoadFromString(b.json, "Broken.json");
        EXPECT_FALSE(bad.ok()) << b.json;
        EXPECT_NE(bad.error().find(b.mentions), std::string::npos) << bad.error();
        EXPECT_NE(bad.error().find("Broken.json"), std::string::npos) << bad.error();
        engine::AssetDatabase::Clear();
    }
}

} // namespace
