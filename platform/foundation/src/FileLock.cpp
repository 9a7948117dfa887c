/*
 * Holds an exclusive flock() on a file while the object lives, to keep processes that lock the
 * same path apart. acquire() polls until it has the lock or the timeout passes. The descriptor is
 * the only state: it moves with the object, and -1 marks an object that holds nothing.
 */
#include "platform/foundation/FileLock.h"

#include "platform/foundation/FileUtilities.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

using namespace std::chrono_literals;

constexpr auto kFirstRetry = 2ms;
constexpr auto kLongestRetry = 50ms;

Error lockError(const QString &path, const QString &reason)
{
    return Error(kFileErrorDomain, FileUtilities::WriteError,
                 { { kLocalizedDescriptionKey, QStringLiteral("The lock file \u201c%1\u201d %2.").arg(path, reason) },
                   { kFilePathErrorKey, path } });
}

} // namespace

Result<FileLock> FileLock::acquire(const QString &path, std::chrono::milliseconds timeout)
{
    // The file stays behind after use, since only the flock() counts, not the file's existence.
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and the lock with
    // it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return lockError(path, QStringLiteral("could not be opened: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    // The object owns the descriptor from here, so every return below with an error closes it.
    FileLock lock(fd);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto retry = std::chrono::duration_cast<std::chrono::steady_clock::duration>(kFirstRetry);
    // flock() has no timeout of its own, hence the non-blocking tries. A timeout of zero still
    // gets one.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return lockError(path, QStringLiteral("could not be locked: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return lockError(path, QStringLiteral("stays locked by another process"));
        // The waits run 2, 4, 8, 16, 32 and then 50 ms, the last one cut to the time left.
        std::this_thread::sleep_for(std::min(retry, deadline - now));
        retry = std::min<std::chrono::steady_clock::duration>(retry * 2, kLongestRetry);
    }
    return lock;
}

FileLock::FileLock(FileLock &&other) noexcept : mFd(std::exchange(other.mFd, -1)) {}

FileLock &FileLock::operator=(FileLock &&other) noexcept
{
    if (this != &other) {
        // The lock held so far goes before the other one is taken over.
        release();
        mFd = std::exchange(other.mFd, -1);
    }
    return *this;
}

FileLock::~FileLock()
{
    release();
}

// Closing the file lets the lock go.
void FileLock::release()
{
    if (mFd >= 0)
        ::close(std::exchange(mFd, -1));
}

} // namespace platform
