// Feeds arbitrary text to the replay reader: it never crashes, and a file it accepts, written out
// again line by line, reads back to the same lines.

#include "engine/platform/Replay.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string Written(const engine::Replay& replay) {
    std::string text = engine::ReplayHeaderLine(replay.header) + "\n";
    for (const engine::ReplayEntry& e : replay.entries)
        text += engine::ReplayEntryLine(e) + "\n";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = engine::ParseReplay(std::string(reinterpret_cast<const char*>(data), size));
    if (!read) return 0;
    const std::string once = Written(read.value());
    const auto again = engine::ParseReplay(once);
    if (!again || Written(again.value()) != once) std::abort();
    return 0;
}
