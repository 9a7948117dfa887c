#pragma once

#include <QString>

#include <cerrno>
#include <cstring>

namespace platform {

// The text of errno, as the failed system call left it.
inline QString lastSystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace platform
