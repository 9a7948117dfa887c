#include "platform/system/ProcessLauncher.h"

#include "ProcessDescriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace platform {

namespace {

constexpr int kWaitDescriptor = 3;

Error launcherError(qint64 code, const QString &description)
{
    return Error::make(kProcessLauncherErrorDomain, code, description);
}

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString executablePath(const QString &program)
{
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// The argument vector as execve() takes it; the strings stay owned by this object.
class ArgumentVector
{
public:
    ArgumentVector(const QString &path, const QStringList &arguments)
    {
        mStrings.push_back(QFile::encodeName(path));
        for (const QString &argument : arguments)
            mStrings.push_back(argument.toLocal8Bit());
        for (QByteArray &string : mStrings)
            mPointers.push_back(string.data());
        mPointers.push_back(nullptr);
    }

    char *const *data() { return mPointers.data(); }

private:
    std::vector<QByteArray> mStrings;
    std::vector<char *> mPointers;
};

// Runs in the detached process, between fork and exec, so it calls only what
// is safe there: waits until the process behind waitFd has ended (no wait when
// waitFd is -1), then becomes the program.
[[noreturn]] void waitThenExec(int waitFd, const char *path, char *const *argv, bool sharesOutput)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int null = open("/dev/null", O_RDWR);
    if (null < 0)
        _exit(127);
    dup2(null, STDIN_FILENO);
    for (const int channel : { STDOUT_FILENO, STDERR_FILENO }) {
        // A shared channel this process had closed is /dev/null too, so that
        // no file the program opens takes its number.
        if (!sharesOutput || fcntl(channel, F_GETFD) < 0)
            dup2(null, channel);
    }
    // Ignored signals stay ignored in the program exec() starts.
    if (sharesOutput)
        signal(SIGPIPE, SIG_IGN);
    if (waitFd >= 0) {
        dup2(waitFd, kWaitDescriptor);
        close_range(kWaitDescriptor + 1, ~0U, 0);
        pollfd ended { kWaitDescriptor, POLLIN, 0 };
        int ready = 0;
        do {
            ready = poll(&ended, 1, ProcessLauncher::kLongestWaitMs);
        } while (ready < 0 && errno == EINTR);
        if (ready != 1)
            _exit(1);
    }
    close_range(STDERR_FILENO + 1, ~0U, 0);
    execve(path, argv, environ);
    _exit(127);
}

// Starts the detached process, which waits for the process behind waitFd
// (none when it is -1) and then becomes the program at path. Closes waitFd.
Error startDetached(int waitFd, const QString &path, const QStringList &arguments, ProcessLauncher::OutputChannels output)
{
    ArgumentVector argv(path, arguments);
    const QByteArray encodedPath = QFile::encodeName(path);
    const bool sharesOutput = output == ProcessLauncher::OutputChannels::Shared;
    const pid_t child = fork();
    if (child == 0) {
        // The intermediate process: a new session, then the detached process,
        // which init takes over once this one has ended.
        setsid();
        const pid_t detached = fork();
        if (detached == 0)
            waitThenExec(waitFd, encodedPath.constData(), argv.data(), sharesOutput);
        _exit(detached > 0 ? 0 : 1);
    }
    const int forkErrno = errno;
    if (waitFd >= 0)
        close(waitFd);
    if (child < 0)
        return launcherError(kProcessLauncherFailed,
                             QStringLiteral("Cannot start a process: %1").arg(systemErrorText(forkErrno)));
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return launcherError(kProcessLauncherFailed, QStringLiteral("Cannot start a detached process."));
    return {};
}

Error programNotFound(const QString &program)
{
    return launcherError(kProcessLauncherProgramNotFound, QStringLiteral("No program %1 to start.").arg(program));
}

} // namespace

Error ProcessLauncher::start(const QString &program, const QStringList &arguments, OutputChannels output)
{
    const QString path = executablePath(program);
    if (path.isEmpty())
        return programNotFound(program);
    return startDetached(-1, path, arguments, output);
}

Error ProcessLauncher::startAfterProcessEnds(qint64 processId, const QString &program, const QStringList &arguments,
                                             OutputChannels output)
{
    const QString path = executablePath(program);
    if (path.isEmpty())
        return programNotFound(program);

    // The descriptor names the process itself, so a new process that happens to
    // get the same id later is never waited for. A process that has ended
    // already (ESRCH) means no wait.
    int waitFd = openProcessDescriptor(processId);
    if (waitFd < 0 && errno != ESRCH)
        return launcherError(kProcessLauncherFailed,
                             QStringLiteral("Cannot wait for process %1: %2").arg(processId).arg(systemErrorText(errno)));
    if (waitFd >= 0 && waitFd < kWaitDescriptor) {
        // Standard input, output or error were closed; keep it clear of them.
        const int moved = fcntl(waitFd, F_DUPFD_CLOEXEC, kWaitDescriptor);
        close(waitFd);
        waitFd = moved;
    }
    return startDetached(waitFd, path, arguments, output);
}

} // namespace platform
