#pragma once

#include <mutex>

namespace platform {

// FFTW's planner is not safe to call from two threads at once: every plan
// of the process is made and destroyed under this lock.
std::mutex &fftwPlanningLock();

} // namespace platform
