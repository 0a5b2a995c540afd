// The fuzz targets are built from a few engine sources alone. The log looks for the running engine
// (to report an error once per run); in a fuzzer none runs, so these stand in for the two pieces of
// the runtime it names: no current runtime, and subsystem slots counted from 0.

#include "engine/core/Runtime.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

std::size_t detail::NextSubsystemSlot() {
    static std::size_t next = 0;
    return next++;
}

} // namespace engine
