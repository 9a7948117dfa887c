#pragma once

#include <QtGlobal>

#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

// A descriptor that names the process; glibc 2.36's header for pidfd_open()
// lacks C linkage, so the call goes to the kernel directly.
inline int openProcessDescriptor(qint64 processId)
{
    return int(syscall(SYS_pidfd_open, pid_t(processId), 0U));
}

} // namespace platform
