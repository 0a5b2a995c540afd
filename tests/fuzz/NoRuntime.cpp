// The fuzz targets are built from just the sources they test. The log asks the running engine
// whether an error was reported already; no engine runs inside a fuzz target, so its runtime is
// always absent here.

#include "engine/core/Runtime.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

namespace detail {
std::size_t NextSubsystemSlot() {
    static std::size_t next = 0;
    return next++;
}
} // namespace detail

} // namespace engine
