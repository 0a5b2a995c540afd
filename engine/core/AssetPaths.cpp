/*
 * Finds the asset folder: one set through SetRoot wins over the HB_ASSETS environment variable,
 * and an empty value in either counts as unset.
 */
#include "engine/core/AssetPaths.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
std::string& Chosen() {
    static std::string folder;
    return folder;
}
} // namespace

std::string AssetPaths::Root() {
    if (!Chosen().empty()) return Chosen();
    if (const char* env = std::getenv("HB_ASSETS"); env && *env) return env;
    return {};
}

void AssetPaths::SetRoot(std::string folder) {
    Chosen() = std::move(folder);
}

std::string AssetPaths::Fonts() {
    return Root() + "/fonts";
}

std::string AssetPaths::FirstDataFolder(const std::vector<std::string>& candidates) {
    namespace fs = std::filesystem;
    for (const std::string& c : candidates) {
        std::error_code ec;
        // An empty candidate would otherwise test "fonts" in the working directory.
        if (c.empty() || !fs::is_directory(fs::path(c) / "fonts", ec)) continue;
        // One .json file at any depth is enough. An error while opening or advancing ends this
        // walk and the next candidate is tried.
        for (fs::recursive_directory_iterator it(c, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && it->path().extension() == ".json") return c;
        }
    }
    return {};
}

} // namespace engine
