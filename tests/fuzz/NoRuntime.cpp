// The fuzz targets are built from just the sources they test. The log asks the running engine
// whether an error was reported already; no engine runs inside a fuzz target, so its runtime is
// always absent here.

#include "engine/core/Runtime.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

namespace detail {
std::size_t NextSlot(SlotKind kind) {
    static std::size_t next[static_cast<std::size_t>(SlotKind::Count)] = {};
    return next[static_cast<std::size_t>(kind)]++;
}
} // namespace detail

} // namespace engine
