#pragma once

#include <string>

namespace content {

/// Folder of the game's data assets (the HB_ASSETS environment variable overrides it).
std::string AssetsRoot();
/// Loads and checks every data asset; false with a message naming the file and field when the data is
/// bad (one line per problem found by the check).
bool LoadGameData(std::string& error);
/// Registers the game's scenes with the current engine, "Loading" first (build index 0).
void RegisterScenes();

} // namespace content
