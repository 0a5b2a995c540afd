#pragma once

// The sound side of every screen: the scene's audio players and music, the settings gear with its
// switches and volume sliders, the Play button's idle glow and the level progress ring.

#include "engine/core/Types.h"

namespace engine {
class Button;
class Transform;
} // namespace engine

class GlowLine;
class LevelProgress_Circle;
class PlayButtonAnimation;
class Setting;

namespace content {

/// Adds the scene's audio object: the settings-aware player with the scene's looping music (a clip
/// name of the audio library), the audio-event source pools and the light-sound player.
void AddSceneAudio(const char* musicClip);

/// Builds the gear at `gearAt` (from the screen's top-left corner) and its settings sheet hanging
/// below it, on a canvas of its own above the other screens: the "Sound" and "Vibrate" switches, the
/// step-and-swing sound switch and, behind "VOLUME", the music and sound-effect sliders.
Setting* BuildSettingsGear(engine::Vector2 gearAt);

/// Gives a Play button its idle glow: a soft ring that pulses 3 seconds after the last touch.
PlayButtonAnimation* AddPlayButtonGlow(engine::Button* play);

/// The progress ring (top centre) on a canvas of its own that survives scene
/// loads; shows `level` and level + 1 and eases to `progress` (0..1). When a ring already lives, it
/// is refreshed instead and the new one removes itself.
LevelProgress_Circle* BuildLevelProgressRing(int level, float progress);

/// A light sweep across the front of a building: an invisible pane of `size` at `centre` carrying a
/// `GlowLine`, swept every few seconds (and on the space key).
GlowLine* AddBuildingGlow(engine::Vector3 centre, engine::Vector3 size);

} // namespace content
