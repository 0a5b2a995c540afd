/*
 * Sets glibc's arena limit through mallopt; with other C libraries the call does nothing.
 */
#include "engine/platform/MallocArenas.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void LimitMallocArenas(int arenas) {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, arenas);
#else
    (void)arenas;
#endif
}

} // namespace engine
