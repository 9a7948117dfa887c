/*
 * Hands out the process's one mutex, built thread-safely on first use.
 */
#include "FftwPlanning.h"

namespace platform {

std::mutex &fftwPlanningLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace platform
