/*
 * Fills whichever of the line's two references are set and plays the coin sound either way.
 */
#include "game/level/RewardUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundCue.h"

void RewardUI::LoadRewards(const engine::Sprite* iconSprite, const std::string& value) {
    if (auto* image = icon.get()) image->sprite = iconSprite;
    if (auto* text = txtValue.get()) text->SetText(value);
    SoundCues::Play(SoundCue::CoinLand);
}
