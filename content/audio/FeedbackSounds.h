#pragma once

// Sounds made by our own synthesiser for the moments the built-in set does not cover: the knee, an
// enemy going down, pickups, panels, purchases, footsteps, swings and the menu's music.

#include "engine/audio/AudioClip.h"

#include <memory>

namespace content::sounds {

/// A hard, short knee into the body: a tight thump with a bony knock.
std::unique_ptr<engine::AudioClip> Knee();
/// An enemy going down: a falling groan-like sweep and a body landing.
std::unique_ptr<engine::AudioClip> EnemyDeath();
/// A bright rising sparkle for a pickup.
std::unique_ptr<engine::AudioClip> Pickup();
/// A soft airy swoosh with a small pop, for a panel sliding in.
std::unique_ptr<engine::AudioClip> PanelOpen();
/// A register-like double chime for a purchase.
std::unique_ptr<engine::AudioClip> Purchase();
/// A soft step on a hard floor.
std::unique_ptr<engine::AudioClip> Footstep();
/// The air of a fast limb.
std::unique_ptr<engine::AudioClip> Swing();
/// A relaxed, looping menu tune (eight bars) whose note tails wrap round, so the seam is smooth.
std::unique_ptr<engine::AudioClip> MenuMusic();

/// Registers every clip above in the audio library ("knee", "enemy_death", "pickup", "panel_open",
/// "purchase", "footstep", "swing", "menu_music"). Done once; later calls do nothing.
void Register();

} // namespace content::sounds
