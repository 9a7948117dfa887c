#include "platform/system/ProcessMemory.h"

#include <malloc.h>

namespace platform {

namespace {

constexpr int kStartingThresholdBytes = 128 * 1024;
// Threads beyond as many arenas share them; the busy threads (decoders)
// allocate their large blocks apart, outside the arenas.
constexpr int kArenas = 4;

} // namespace

void ProcessMemory::setUpAllocator()
{
    // Setting either value by hand turns glibc's own adjusting of both off.
    mallopt(M_MMAP_THRESHOLD, kStartingThresholdBytes);
    mallopt(M_TRIM_THRESHOLD, kStartingThresholdBytes);
}

void ProcessMemory::shareThreadHeaps()
{
    mallopt(M_ARENA_MAX, kArenas);
}

void ProcessMemory::returnFreedPages()
{
    malloc_trim(0);
}

} // namespace platform
