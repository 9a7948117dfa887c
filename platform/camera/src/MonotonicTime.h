#pragma once

#include <QtGlobal>

#include <time.h>

namespace platform {

// Now on CLOCK_MONOTONIC, the clock every frame is stamped on.
inline qint64 monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace platform
