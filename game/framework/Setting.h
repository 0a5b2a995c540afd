#pragma once

#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

#include <string>

/// The little gear menu: a vibration switch and a sound switch kept in the stored settings, and the
/// music and sound-effect volume sliders of the audio player. While "Sound" is off the whole output
/// is silent (master gain 0).
class Setting : public engine::Component {
public:
    /// Stored-settings key of the vibration switch.
    static inline const std::string vibrationKey = "Vibrate";
    /// Stored-settings key of the sound switch.
    static inline const std::string soundKey = "Sound";

    /// Shows the vibration switch's state.
    engine::Ref<engine::Image> vibrationIcon;
    /// Shows the sound switch's state.
    engine::Ref<engine::Image> soundIcon;
    /// Vibration off.
    const engine::Sprite* vibrateOff = nullptr;
    /// Vibration on.
    const engine::Sprite* vibrateOn = nullptr;
    /// Sound off.
    const engine::Sprite* soundOff = nullptr;
    /// Sound on.
    const engine::Sprite* soundOn = nullptr;
    /// Holds the clips "Setting_Open" and "Setting_Close".
    engine::Ref<engine::Animation> anim;
    /// Music volume (bound to the audio player's music volume).
    engine::Ref<engine::Slider> musicSlider;
    /// Sound-effect volume (bound to the audio player's sound-effect volume).
    engine::Ref<engine::Slider> soundEffectSlider;

    /// Whether the menu is unfolded.
    bool isOpen = false;
    /// The vibration switch, readable by any component.
    static inline bool isVibrationOn = true;
    /// The sound switch, readable by any component.
    static inline bool isSoundOn = true;

    /// Unfolds or folds the menu.
    void OnGearClick();
    /// Flips and stores the vibration switch.
    void OnVibrateClick();
    /// Flips and stores the sound switch; the output's master gain follows.
    void OnSoundClick();
    /// Stores a new music volume through the audio player.
    void OnMusicVolumeChanged(float volume);
    /// Stores a new sound-effect volume through the audio player.
    void OnSoundEffectVolumeChanged(float volume);

    /// Sets the output's master gain from the stored "Sound" switch (1 on, 0 off); start-up calls it.
    static void ApplySoundToOutput();

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowIcons();
};
