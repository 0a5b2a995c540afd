#pragma once

#include <string>
#include <vector>

namespace engine {

/// Where the game's data lives: the JSON assets, animation clips and fonts all sit in one folder.
/// The program decides it once at start-up (see FindDataFolder in the platform layer); tests point
/// it at the source tree's assets.
class AssetPaths {
public:
    /// The data folder ($HB_ASSETS when it is set and nothing else was chosen; empty when unknown).
    static std::string Root();
    /// Chooses the data folder.
    static void SetRoot(std::string folder);
    /// The folder of the font files.
    static std::string Fonts();
    /// Picks the first candidate folder that holds the game's data (a folder with a "fonts"
    /// subfolder and at least one asset file); empty when none does.
    static std::string FirstDataFolder(const std::vector<std::string>& candidates);
};

} // namespace engine
