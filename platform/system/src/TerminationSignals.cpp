/*
 * Turns SIGTERM, SIGINT and SIGHUP into ordinary calls of a function on the event loop. The signal
 * handler writes the signal's number as one byte into a socket pair; a notifier on the other end
 * wakes deliver(), which passes it on. The pair and the earlier signal actions are global, so one
 * object may exist at a time.
 */
#include "platform/system/TerminationSignals.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcTermination, "pixmosa.platform.termination")

constexpr std::array kSignals = { SIGTERM, SIGINT, SIGHUP };

// The write end is used by the signal handler, which may do nothing but write.
int gSignalPipe[2] = { -1, -1 };
struct sigaction gPreviousActions[kSignals.size()];

void writeSignal(int signal)
{
    // The handler can interrupt code between a failed call and its look at errno, so a write must
    // not change it.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int signal)> onSignal) : mOnSignal(std::move(onSignal))
{
    Q_ASSERT(gSignalPipe[0] < 0); // one object at a time
    // Non-blocking at both ends: the handler cannot hang on a full socket, and the read loop in
    // deliver() ends when nothing is left.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, gSignalPipe) != 0) {
        qCWarning(lcTermination) << "cannot watch for termination signals:" << std::strerror(errno);
        return;
    }
    mNotifier = std::make_unique<QSocketNotifier>(gSignalPipe[0], QSocketNotifier::Read);
    connect(mNotifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::deliver);
    struct sigaction action = {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed last, when the socket and its notifier are ready for the first byte.
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &gPreviousActions[i]);
}

TerminationSignals::~TerminationSignals()
{
    // Without a notifier the setup failed, so no handler was installed and there is nothing to
    // undo.
    if (!mNotifier)
        return;
    // The earlier actions come back first, so that no new signal starts writeSignal() once the
    // sockets are closed.
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &gPreviousActions[i], nullptr);
    mNotifier.reset();
    ::close(gSignalPipe[0]);
    ::close(gSignalPipe[1]);
    gSignalPipe[0] = gSignalPipe[1] = -1;
}

void TerminationSignals::deliver()
{
    unsigned char number = 0;
    // Several signals may wait behind one notification, so all bytes are read, each giving one
    // call.
    while (::read(gSignalPipe[0], &number, 1) == 1) {
        qCInfo(lcTermination) << "received signal" << number;
        mOnSignal(number);
    }
}

} // namespace platform
