#pragma once

#include <cstdint>

/// Which pool of `AudioManager` plays a clip.
enum class ClipType : std::int32_t { music = 0, sfx = 1 };

/// "music" or "sfx": the name of the pool object of that type.
inline const char* ClipTypeName(ClipType type) {
    return type == ClipType::music ? "music" : "sfx";
}
