#pragma once

#include <QtGlobal>

#include <chrono>

namespace platform {

// Now on the steady clock, the one the sound's moments are stamped on.
inline qint64 steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace platform
