/*
 * Flips the audio mute setting on a click and picks the button's sprite from AudioPlayer's current
 * setting.
 */
#include "game/menus/MuteBtn.h"

#include "game/audio/AudioPlayer.h"

void MuteBtn::Start() {
    ShowState();
}

void MuteBtn::OnClick() {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->ChangeMute();
    ShowState();
}

void MuteBtn::ShowState() {
    if (auto* image = muteImage.get()) image->sprite = AudioPlayer::SettingMute() ? muteSprite : unMuteSprite;
}
