/*
 * Checks the shared sound player with its stored mute switch, and the component that plays clips
 * through it on animation events. The mute test runs two worlds over one settings file to imitate
 * a restart. The event tests call the handler directly and then look at start counts and at the
 * player's source, where the clips of the animated object sound.
 */
#include "game/audio/AudioPlayer.h"

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "game/audio/AnimatorAudioPlayer.h"
#include "tests/game/audio/AudioTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using audiotest::Clip;
using audiotest::Starts;

namespace {

// The light-sound player as the scenes build it: a source and the player on one object.
AudioPlayer* MakePlayer(engine::testing::World& world) {
    // The object stays inactive until audioSource is set, so the player does not come up without
    // its source.
    engine::GameObject* go = world.Create("AudioPlayer");
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* player = go->AddComponent<AudioPlayer>();
    player->audioSource = source;
    go->SetActive(true);
    return player;
}

TEST(AudioPlayerTest, MuteSwitchStartsOffFlipsAndSurvivesARestart) {
    // The process id in the name keeps test processes running at the same time from sharing a
    // settings file.
    const auto path =
        std::filesystem::temp_directory_path() / ("hb-mute-" + std::to_string(::getpid()) + ".sqlite3");
    std::filesystem::remove(path);
    {
        audiotest::AudioWorld audio;
        // The settings are opened before the player is made, because a new player takes its mute
        // state from them.
        ASSERT_TRUE(engine::PlayerPrefs::Open(path.string()));
        AudioPlayer* player = MakePlayer(audio.world);
        EXPECT_FALSE(AudioPlayer::SettingMute());
        EXPECT_FALSE(player->audioSource->mute());
        player->ChangeMute();
        EXPECT_TRUE(player->audioSource->mute());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("AudioPlayer", -1), 1);
        // Closed before the next block opens the file again, so the second launch gets its value
        // from disk and not from memory.
        engine::PlayerPrefs::Close();
    }
    {
        audiotest::AudioWorld audio;
        ASSERT_TRUE(engine::PlayerPrefs::Open(path.string()));
        AudioPlayer* player = MakePlayer(audio.world);
        EXPECT_TRUE(AudioPlayer::SettingMute());
        EXPECT_TRUE(player->audioSource->mute()) << "a new launch starts muted";
        player->ChangeMute();
        EXPECT_FALSE(player->audioSource->mute());
        engine::PlayerPrefs::Close();
    }
    std::filesystem::remove(path);
}

struct AnimatorAudioPlayerTest : ::testing::Test {
    audiotest::AudioWorld audio;
    AudioPlayer* player = nullptr;
    AnimatorAudioPlayer* animated = nullptr;
    const engine::AudioClip* step = nullptr;
    void SetUp() override {
        // Events carry just a clip name, so the clip must be in the library to be found. The
        // library takes over the clip and hands back a plain pointer.
        step = engine::AudioLibrary::Register(Clip("step_t", 0.3f));
        player = MakePlayer(audio.world);
        animated = audio.world.Create("Fighter")->AddComponent<AnimatorAudioPlayer>();
    }
    // Stands in for the animation system by passing the handler an event with the two fields it
    // reads here.
    void Event(const char* function, const char* argument) {
        engine::AnimationEvent e;
        e.functionName = function;
        e.stringParameter = argument;
        animated->OnAnimationEvent(e);
    }
};

TEST_F(AnimatorAudioPlayerTest, ClipEventsPlayByNameWithoutARateLimit) {
    Event("PlayAudio", "step_t");
    Event("PlayAudio", "step_t"); // the same frame: both sound
    EXPECT_EQ(Starts("step_t"), 2);
    EXPECT_EQ(player->audioSource->activeOneShots(), 2);
    Event("PlayAudio", "no_such_clip_t");
    Event("CallEvent", "step_t"); // another handler's event
    // An unknown clip name and a function meant for someone else are both ignored, so the count
    // stays at two.
    EXPECT_EQ(Starts("step_t"), 2);
}

TEST_F(AnimatorAudioPlayerTest, MuteSilencesItsClipsButStopStillStops) {
    Event("PlayAudio", "step_t");
    animated->mute = true;
    // This mute belongs to the animated component and blocks new plays. The shared source is not
    // muted or stopped, so the earlier clip is still playing below.
    animated->PlayAudio(step);
    EXPECT_EQ(Starts("step_t"), 1);
    EXPECT_TRUE(player->audioSource->isPlaying());
    Event("StopAudio", "");
    EXPECT_FALSE(player->audioSource->isPlaying());
}

} // namespace
