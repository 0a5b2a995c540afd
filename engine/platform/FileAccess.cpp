/*
 * Asks the operating system through access(), without opening or changing the path.
 */
#include "engine/platform/FileAccess.h"

#include <unistd.h>

namespace engine {

bool IsWritable(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

} // namespace engine
