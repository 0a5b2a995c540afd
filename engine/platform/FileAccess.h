#pragma once

#include <string>

namespace engine {

/// Whether the process may write to this file or folder (for a file that does not exist yet, ask
/// about its folder).
bool IsWritable(const std::string& path);

} // namespace engine
