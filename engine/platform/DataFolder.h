#pragma once

#include <string>
#include <vector>

namespace engine {

/// The folders the game looks in for its data, in order: $HB_ASSETS (when set, the only one), then
/// <binary's folder>/../share/highrise-brawl (an installed game), then <binary's folder>/assets
/// (a build folder, where the build links the source tree's assets).
std::vector<std::string> DataFolderCandidates();

/// The first of those folders that holds the game's data; empty when none does.
std::string FindDataFolder();

} // namespace engine
