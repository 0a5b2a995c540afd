/*
 * Drives two menu buttons through a small component world: one flips the light sound mute kept by
 * AudioPlayer and swaps its own image, the other shows and hides a content object. Each test wires
 * the fields by hand, runs one frame so the buttons can set their first look, and then calls
 * OnClick directly instead of simulating a touch.
 */
#include "game/menus/MuteBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/audio/AudioPlayer.h"
#include "game/menus/SettingBtn.h"
#include "tests/game/audio/AudioTestKit.h"

#include <gtest/gtest.h>

TEST(MuteBtnTest, ShowsAndFlipsTheLightSoundMute) {
    audiotest::AudioWorld audio;
    engine::GameObject* playerObject = audio.world.Create("AudioPlayer");
    // The player's object stays inactive while its parts are added, so audioSource is already
    // assigned when the object is switched on.
    playerObject->SetActive(false);
    auto* source = playerObject->AddComponent<engine::AudioSource>();
    playerObject->AddComponent<AudioPlayer>()->audioSource = source;
    playerObject->SetActive(true);
    engine::GameObject* go = audio.world.Create("Mute");
    auto* button = go->AddComponent<MuteBtn>();
    button->muteImage = go->AddComponent<engine::Image>();
    button->muteSprite = engine::SpriteLibrary::Find("close");
    button->unMuteSprite = engine::SpriteLibrary::Find("check");
    audio.world.Step();
    EXPECT_EQ(button->muteImage->sprite, button->unMuteSprite);
    button->OnClick();
    EXPECT_TRUE(AudioPlayer::SettingMute());
    EXPECT_TRUE(source->mute());
    EXPECT_EQ(button->muteImage->sprite, button->muteSprite);
}

TEST(SettingBtnTest, HidesItsContentFirstAndTogglesIt) {
    engine::testing::World world;
    engine::GameObject* content = world.Create("Volumes");
    world.Create("VolumeButton")->AddComponent<SettingBtn>()->content = content;
    auto* button = engine::FindObjectOfType<SettingBtn>();
    world.Step();
    EXPECT_FALSE(content->activeSelf());
    button->OnClick();
    EXPECT_TRUE(content->activeSelf());
    button->OnClick();
    EXPECT_FALSE(content->activeSelf());
}
