/*
 * Prints a failed check to stderr and flushes it before aborting, since abort need not flush
 * streams.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* expression, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, expression);
    std::fflush(stderr);
    std::abort();
}

} // namespace engine::detail
