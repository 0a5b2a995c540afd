#include "game/framework/Setting.h"

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/audio/AAduioPlayerManager.h"
#include "tests/game/audio/AudioTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The gear menu with its icons, clips and sliders, and the scene's audio player beside it.
struct GearMenu {
    Setting* setting = nullptr;
    engine::Animation* anim = nullptr;
    AAduioPlayerManager* audio = nullptr;
    explicit GearMenu(engine::testing::World& world) {
        audio = world.Create("Audio")->AddComponent<AAduioPlayerManager>();
        engine::GameObject* go = world.Create("Settings");
        go->SetActive(false);
        setting = go->AddComponent<Setting>();
        setting->soundIcon = world.Create("SoundIcon")->AddComponent<engine::Image>();
        setting->vibrationIcon = world.Create("VibrateIcon")->AddComponent<engine::Image>();
        setting->soundOn = engine::SpriteLibrary::Find("sound_on");
        setting->soundOff = engine::SpriteLibrary::Find("sound_off");
        setting->vibrateOn = engine::SpriteLibrary::Find("vibrate");
        setting->vibrateOff = engine::SpriteLibrary::Find("vibrate_off");
        anim = go->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        for (const char* name : {"Setting_Open", "Setting_Close"})
            anim->AddClip(std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, 0.3f));
        setting->anim = anim;
        setting->musicSlider = world.Create("Music")->AddComponent<engine::Slider>();
        setting->soundEffectSlider = world.Create("Effects")->AddComponent<engine::Slider>();
        go->SetActive(true);
    }
};

TEST(SettingTest, FreshInstallShowsBothSwitchesOnAndTheGearUnfoldsAndFolds) {
    audiotest::AudioWorld audio;
    GearMenu menu(audio.world);
    EXPECT_TRUE(Setting::isSoundOn);
    EXPECT_TRUE(Setting::isVibrationOn);
    EXPECT_EQ(menu.setting->soundIcon->sprite, menu.setting->soundOn);
    EXPECT_EQ(menu.setting->vibrationIcon->sprite, menu.setting->vibrateOn);
    EXPECT_FLOAT_EQ(engine::AudioDevice::masterGain(), 1.0f);
    EXPECT_FLOAT_EQ(menu.setting->musicSlider->value(), 1.0f);

    EXPECT_FALSE(menu.setting->isOpen);
    menu.setting->OnGearClick();
    EXPECT_TRUE(menu.setting->isOpen);
    EXPECT_TRUE(menu.anim->IsPlaying("Setting_Open"));
    menu.setting->OnGearClick();
    EXPECT_FALSE(menu.setting->isOpen);
    EXPECT_TRUE(menu.anim->IsPlaying("Setting_Close"));
}

// The player's sound switch silences the whole output, also at the next start; the audio
// player's own flag is a separate setting and stays as it was.
TEST(SettingTest, SoundSwitchSilencesTheOutputAndVibrateSwitchStores) {
    audiotest::AudioWorld audio;
    GearMenu menu(audio.world);
    menu.setting->OnSoundClick();
    EXPECT_FALSE(Setting::isSoundOn);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Sound", -1), 0);
    EXPECT_EQ(menu.setting->soundIcon->sprite, menu.setting->soundOff);
    EXPECT_FLOAT_EQ(engine::AudioDevice::masterGain(), 0.0f);
    EXPECT_TRUE(AAduioPlayerManager::IsSoundOn());
    menu.setting->OnVibrateClick();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Vibrate", -1), 0);
    EXPECT_EQ(menu.setting->vibrationIcon->sprite, menu.setting->vibrateOff);

    engine::AudioDevice::SetMasterGain(1.0f);
    Setting::ApplySoundToOutput(); // what start-up does
    EXPECT_FLOAT_EQ(engine::AudioDevice::masterGain(), 0.0f);
    menu.setting->OnSoundClick();
    EXPECT_FLOAT_EQ(engine::AudioDevice::masterGain(), 1.0f);
}

TEST(SettingTest, VolumeSlidersWriteTheAudioPlayersVolumes) {
    audiotest::AudioWorld audio;
    GearMenu menu(audio.world);
    menu.setting->musicSlider->SetValue(0.3f);
    menu.setting->soundEffectSlider->SetValue(0.7f);
    EXPECT_FLOAT_EQ(AAduioPlayerManager::MusicEffectVolume(), 0.3f);
    EXPECT_FLOAT_EQ(AAduioPlayerManager::SoundEffectVolume(), 0.7f);
}

constexpr const char* kChildPrefs = "HB_SETTING_CHILD_PREFS";

// Runs SettingTest.SeenByASecondProcess in a new process on the settings file.
int RunChild(const std::string& path) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv(kChildPrefs, path.c_str(), 1);
        ::execl("/proc/self/exe", "game_tests", "--gtest_filter=SettingTest.SeenByASecondProcess", nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The switches and sliders are written to the settings file at once: another process that opens
// the file builds its menu from them.
TEST(SettingTest, SwitchesAndSlidersPersistAcrossProcesses) {
    const auto path =
        std::filesystem::temp_directory_path() / ("hb-settings-" + std::to_string(::getpid()) + ".sqlite3");
    std::filesystem::remove(path);
    {
        audiotest::AudioWorld audio;
        ASSERT_TRUE(engine::PlayerPrefs::Open(path.string()));
        GearMenu menu(audio.world);
        menu.setting->OnSoundClick();
        menu.setting->OnVibrateClick();
        menu.setting->musicSlider->SetValue(0.25f);
        menu.setting->soundEffectSlider->SetValue(0.5f);
        engine::PlayerPrefs::Close();
    }
    EXPECT_EQ(RunChild(path.string()), 0) << "the second process saw other settings";
    std::filesystem::remove(path);
}

TEST(SettingTest, SeenByASecondProcess) {
    const char* path = std::getenv(kChildPrefs);
    if (!path) GTEST_SKIP() << "runs only as the second process of the persistence test";
    audiotest::AudioWorld audio;
    ASSERT_TRUE(engine::PlayerPrefs::Open(path));
    GearMenu menu(audio.world);
    EXPECT_FALSE(Setting::isSoundOn);
    EXPECT_FALSE(Setting::isVibrationOn);
    EXPECT_FLOAT_EQ(engine::AudioDevice::masterGain(), 0.0f);
    EXPECT_FLOAT_EQ(menu.setting->musicSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(menu.setting->soundEffectSlider->value(), 0.5f);
    engine::PlayerPrefs::Close();
}

} // namespace
