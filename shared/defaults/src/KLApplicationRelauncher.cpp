/*
 * Starts a detached shell that polls a process every 0.2 seconds and runs the program once it is
 * gone, giving up after 3000 waits, about ten minutes.
 */
#include "shared/defaults/KLApplicationRelauncher.h"

#include <QProcess>

namespace {

// $1 is the process to wait for; the remaining arguments are the command.
const QString kRelaunchScript
    = QStringLiteral("pid=\"$1\"; shift; checks=0; "
                     "while kill -0 \"$pid\" 2>/dev/null; do "
                     "  checks=$((checks + 1)); [ \"$checks\" -gt 3000 ] && exit 1; sleep 0.2; "
                     "done; exec \"$@\"");

} // namespace

bool KLApplicationRelauncher::relaunchAfterExit(qint64 processId, const QString &program, const QStringList &arguments)
{
    QProcess job;
    job.setProgram(QStringLiteral("/bin/sh"));
    // The word after the script fills $0, so the process id lands in $1 as the script expects.
    job.setArguments(
        QStringList { QStringLiteral("-c"), kRelaunchScript, QStringLiteral("sh"), QString::number(processId), program }
        + arguments);
    job.setStandardInputFile(QProcess::nullDevice());
    job.setStandardOutputFile(QProcess::nullDevice());
    job.setStandardErrorFile(QProcess::nullDevice());
    // True means only that the shell started.
    return job.startDetached();
}
