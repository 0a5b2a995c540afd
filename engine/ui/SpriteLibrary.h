#pragma once

#include "engine/ui/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Every UI sprite by name (also findable through NamedRegistry<Sprite> for data assets, once
/// registered). The built-in ones are drawn in code by LoadBuiltIns, which start-up calls before the
/// data assets load (and which any lookup here runs first):
/// shapes ("white", "rounded_rect", "rounded_rect_small", "pill", "panel", "button", "soft_shadow",
/// "circle", "circle_soft", "ring", "gradient") and icons ("coin", "meat", "star", "heart", "fist",
/// "knee", "kick", "gun", "shotgun", "grenade", "harpoon", "blades", "rocket", "glove", "lock",
/// "gear", "sound_on", "sound_off", "music", "music_off", "vibrate", "vibrate_off", "play", "close",
/// "arrow_right", "arrow_left", "check", "chest", "calendar", "trophy", "talent").
class SpriteLibrary {
public:
    /// The sprite with this name, nullptr when there is none.
    static const Sprite* Find(std::string_view name);
    /// Adds (or replaces) a sprite under its name and returns it.
    static const Sprite* Register(std::unique_ptr<Sprite> sprite);
    /// Names of every sprite, sorted.
    static std::vector<std::string> Names();
    /// Draws the built-in sprites (done once; later calls do nothing).
    static void LoadBuiltIns();
    /// A plain white sprite, for flat-coloured shapes.
    static const Sprite* White();
};

} // namespace engine
