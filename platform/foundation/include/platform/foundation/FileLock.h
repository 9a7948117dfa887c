#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <chrono>

namespace platform {

// An exclusive lock that processes (and threads, each with its own FileLock)
// take on a lock file to work on what it guards one at a time. The kernel
// holds the lock for the open file, so a process killed while holding it
// never leaves it behind: the next one takes it at once.
class FileLock
{
public:
    // Takes the lock on path (made when missing), waiting up to timeout while
    // another holds it.
    static Result<FileLock> acquire(const QString &path, std::chrono::milliseconds timeout);

    FileLock(FileLock &&other) noexcept;
    FileLock &operator=(FileLock &&other) noexcept;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    ~FileLock();

private:
    explicit FileLock(int fd) : mFd(fd) {}
    void release();

    int mFd = -1;
};

} // namespace platform
