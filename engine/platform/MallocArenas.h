#pragma once

namespace engine {

/// Lets the process's threads share at most `arenas` malloc arenas (glibc; nothing elsewhere). Call
/// it first thing in main, before any thread starts: each thread that allocates otherwise gets an
/// arena of its own, kept after the thread ends (the atlas painters, the graphics driver's
/// workers), megabytes that are never used again.
void LimitMallocArenas(int arenas);

} // namespace engine
