#pragma once

namespace content {

/// Draws the game's icons into the sprite library (after the engine's shapes): resources ("coin",
/// "meat", "star", "heart", "chest", "calendar", "trophy", "talent"), moves and weapons ("fist",
/// "knee", "kick", "gun", "shotgun", "grenade", "harpoon", "blades", "rocket", "glove") and the
/// interface ("lock", "gear", "sound_on", "sound_off", "music", "music_off", "vibrate",
/// "vibrate_off", "play", "close", "arrow_right", "arrow_left", "check"). A sprite already
/// registered under one of those names is kept. Done once.
void RegisterGameIcons();

} // namespace content
