/*
 * Builds the search list from the environment or, failing that, from SDL's base path, and leaves
 * the choice to AssetPaths. An empty variable counts as unset; without a base path the list is
 * empty.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/AssetPaths.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

std::vector<std::string> DataFolderCandidates() {
    if (const char* env = std::getenv("HB_ASSETS"); env && *env) return {env};
    std::string base;
    if (char* p = SDL_GetBasePath()) { // ends with '/'
        base = p;
        SDL_free(p);
    }
    if (base.empty()) return {};
    return {base + "../share/highrise-brawl", base + "assets"};
}

std::string FindDataFolder() {
    return AssetPaths::FirstDataFolder(DataFolderCandidates());
}

} // namespace engine
