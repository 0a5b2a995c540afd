// Test and benchmark programs read the game's data straight from the source tree (or from
// $HB_ASSETS when it is set), before any test or benchmark runs.
#include "engine/core/AssetPaths.h"

#include <cstdlib>

namespace {
const bool kDataFolderChosen = [] {
    const char* env = std::getenv("HB_ASSETS");
    engine::AssetPaths::SetRoot(env && *env ? env : HB_SOURCE_DIR "/assets");
    return true;
}();
} // namespace
