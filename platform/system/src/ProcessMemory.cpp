#include "platform/system/ProcessMemory.h"

#include <malloc.h>

namespace platform {

namespace {

constexpr int kStartingThresholdBytes = 128 * 1024;

} // namespace

void ProcessMemory::returnLargeBlocksWhenFreed()
{
    // Setting either value by hand turns glibc's own adjusting of both off.
    mallopt(M_MMAP_THRESHOLD, kStartingThresholdBytes);
    mallopt(M_TRIM_THRESHOLD, kStartingThresholdBytes);
}

} // namespace platform
