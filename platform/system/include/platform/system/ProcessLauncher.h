#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QStringList>

namespace platform {

inline const QString kProcessLauncherErrorDomain = QStringLiteral("pixmosa.platform.ProcessLauncher");

enum ProcessLauncherErrorCode : qint64 {
    kProcessLauncherProgramNotFound = 1, // no executable program of that name
    kProcessLauncherFailed = 2,          // the system refused to start the waiting process
};

// Starts programs as processes of their own: with an argument vector, never
// through a shell, in a session of their own so that they outlive this process.
// A started program inherits the environment and no open files; its standard
// input is /dev/null, and so are its output and error unless it shares this
// process's (OutputChannels::Shared): then its diagnostics go where this
// process's go, and a reader of them that has gone gives it write errors,
// never the end (SIGPIPE is ignored in it).
class ProcessLauncher
{
public:
    ProcessLauncher() = delete;

    enum class OutputChannels {
        Discarded,
        Shared,
    };

    // How long startAfterProcessEnds() waits at most.
    static constexpr int kLongestWaitMs = 10 * 60 * 1000;

    // Starts program (a path, or a name looked up in PATH) with arguments now.
    // Returns when the detached process runs; an error when the program cannot
    // be found or the process cannot be made.
    [[nodiscard]] static Error start(const QString &program, const QStringList &arguments = {},
                                     OutputChannels output = OutputChannels::Discarded);

    // Starts program (a path, or a name looked up in PATH) with arguments once
    // the process processId has ended, at once when it has ended already. A
    // process that outlives kLongestWaitMs starts nothing. Returns when the
    // waiting process runs; an error when the program cannot be found or the
    // waiting process cannot be made.
    [[nodiscard]] static Error startAfterProcessEnds(qint64 processId, const QString &program, const QStringList &arguments = {},
                                                     OutputChannels output = OutputChannels::Discarded);
};

} // namespace platform
