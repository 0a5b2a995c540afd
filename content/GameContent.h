#pragma once

#include "engine/core/Result.h"

#include <string>

namespace content {

/// Folder of the game's data assets (the HB_ASSETS environment variable overrides it).
std::string AssetsRoot();
/// Loads and checks every data asset; when the data is bad, the failure names the file and field
/// (one line per problem found by the check).
engine::Result<void> LoadGameData();
/// Registers the game's scenes with the current engine, "Loading" first (build index 0).
void RegisterScenes();

} // namespace content
