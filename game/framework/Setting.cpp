/*
 * Runs a settings menu whose switches are stored as 1 or 0 in PlayerPrefs and count as on when
 * nothing is stored. Awake loads them, updates the icons and output gain, then hooks up the
 * sliders. A switch click flips its static flag, stores it and refreshes the icons, while slider
 * moves go straight to the audio manager.
 */
#include "game/framework/Setting.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/PlayerPrefs.h"
#include "game/audio/AAduioPlayerManager.h"

void Setting::ApplySoundToOutput() {
    // Reads the stored key rather than isSoundOn, so it works before any Setting has run Awake.
    engine::AudioDevice::SetMasterGain(engine::PlayerPrefs::GetInt(soundKey, 1) == 1 ? 1.0f : 0.0f);
}

void Setting::Awake() {
    isOpen = false;
    isVibrationOn = engine::PlayerPrefs::GetInt(vibrationKey, 1) == 1;
    isSoundOn = engine::PlayerPrefs::GetInt(soundKey, 1) == 1;
    ShowIcons();
    ApplySoundToOutput();
    if (auto* slider = musicSlider.get()) {
        // Set silently and before subscribing, so loading a volume does not write it back.
        slider->SetValueWithoutNotify(AAduioPlayerManager::MusicEffectVolume());
        slider->onValueChanged.Add(this, &Setting::OnMusicVolumeChanged);
    }
    if (auto* slider = soundEffectSlider.get()) {
        slider->SetValueWithoutNotify(AAduioPlayerManager::SoundEffectVolume());
        slider->onValueChanged.Add(this, &Setting::OnSoundEffectVolumeChanged);
    }
}

void Setting::OnDestroy() {
    if (auto* slider = musicSlider.get()) slider->onValueChanged.Remove(this, &Setting::OnMusicVolumeChanged);
    if (auto* slider = soundEffectSlider.get())
        slider->onValueChanged.Remove(this, &Setting::OnSoundEffectVolumeChanged);
}

void Setting::ShowIcons() {
    if (auto* icon = vibrationIcon.get()) icon->sprite = isVibrationOn ? vibrateOn : vibrateOff;
    if (auto* icon = soundIcon.get()) icon->sprite = isSoundOn ? soundOn : soundOff;
}

void Setting::OnGearClick() {
    const bool wasOpen = isOpen;
    isOpen = !isOpen;
    if (auto* a = anim.get()) {
        // Rewinding first lets a clip cut short by a quick second click start from its beginning
        // next time.
        a->Rewind();
        a->Play(wasOpen ? "Setting_Close" : "Setting_Open");
    }
}

void Setting::OnVibrateClick() {
    isVibrationOn = !isVibrationOn;
    engine::PlayerPrefs::SetInt(vibrationKey, isVibrationOn ? 1 : 0);
    ShowIcons();
}

void Setting::OnSoundClick() {
    isSoundOn = !isSoundOn;
    // Stored before ApplySoundToOutput, which reads this key; the other order would apply the old
    // state.
    engine::PlayerPrefs::SetInt(soundKey, isSoundOn ? 1 : 0);
    ShowIcons();
    ApplySoundToOutput();
}

void Setting::OnMusicVolumeChanged(float volume) {
    if (auto* manager = AAduioPlayerManager::Instance()) manager->SetMusicEffectVolume(volume);
}

void Setting::OnSoundEffectVolumeChanged(float volume) {
    if (auto* manager = AAduioPlayerManager::Instance()) manager->SetSoundEffectVolume(volume);
}
