#include "platform/jobs/WorkerChannel.h"

#include <QLoggingCategory>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcChannel, "pixmosa.platform.jobs.channel")

// Writes all of data, through interruptions; false when the reader has gone.
bool writeAll(int fd, const QByteArray &data)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t count = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}
} // namespace

WorkerChannel::WorkerChannel()
{
    // A job that has gone must show as a failed write, not end the worker
    // before it removed what it was writing.
    std::signal(SIGPIPE, SIG_IGN);
    mOutput = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (mOutput < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        qCWarning(lcChannel) << "The worker's channel to its job could not be set up:" << strerror(errno);
}

WorkerChannel::~WorkerChannel()
{
    if (mOutput >= 0)
        ::close(mOutput);
}

void WorkerChannel::send(const WorkerReport &report)
{
    const std::lock_guard lock(mMutex);
    if (mOutput < 0 || !writeAll(mOutput, encodeWorkerFrame(report.toMessage())))
        mCancelRequested = true;
}

bool WorkerChannel::isCancelRequested()
{
    const std::lock_guard lock(mMutex);
    if (!mCancelRequested)
        readInput();
    return mCancelRequested;
}

void WorkerChannel::readInput()
{
    pollfd input { STDIN_FILENO, POLLIN, 0 };
    while (!mCancelRequested && ::poll(&input, 1, 0) > 0) {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            mCancelRequested = true;
            return;
        }
        mInput.append(QByteArray(buffer, count));
        for (;;) {
            Result<std::optional<QJsonObject>> frame = mInput.next();
            // A job whose requests cannot be read can no longer be obeyed.
            if (!frame.ok() || (frame.value() && isWorkerCancelRequest(**frame)))
                mCancelRequested = true;
            if (!frame.ok() || !frame.value())
                break;
        }
    }
}

} // namespace platform
