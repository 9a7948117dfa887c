#include "platform/system/ProcessTerminator.h"

#include "ProcessDescriptor.h"

#include <QElapsedTimer>
#include <QLoggingCategory>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcProcesses, "pixmosa.platform.processes")

// glibc 2.36's declarations of the pidfd calls lack C linkage, so they go to the kernel directly.
bool sendSignal(int processFd, int signal)
{
    return syscall(SYS_pidfd_send_signal, processFd, signal, nullptr, 0U) == 0 || errno == ESRCH;
}

// Whether the process behind the descriptor ended within the time.
bool waitForEnd(int processFd, std::chrono::milliseconds time)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = time.count() - clock.elapsed();
        pollfd ended { processFd, POLLIN, 0 };
        const int ready = poll(&ended, 1, int(std::max<qint64>(left, 0)));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

bool ProcessTerminator::terminate(qint64 processId, std::chrono::milliseconds grace)
{
    if (processId <= 0)
        return true;
    const int processFd = openProcessDescriptor(processId);
    if (processFd < 0)
        return errno == ESRCH;
    bool ended = !sendSignal(processFd, SIGTERM) ? false : waitForEnd(processFd, grace);
    if (!ended) {
        qCInfo(lcProcesses).noquote() << "process" << processId << "did not end when asked; killing it";
        ended = sendSignal(processFd, SIGKILL) && waitForEnd(processFd, kKillWait);
    }
    ::close(processFd);
    if (!ended)
        qCWarning(lcProcesses).noquote() << "process" << processId << "is still running";
    return ended;
}

} // namespace platform
