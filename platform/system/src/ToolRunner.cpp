/*
 * Runs a program to its end and collects its exit code and output, blocking the caller meanwhile.
 * A name without a slash is looked up in PATH. A nonzero exit code still counts as a result.
 */
#include "platform/system/ToolRunner.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

std::optional<ToolRunner::Output> ToolRunner::run(const QString &program, const QStringList &arguments, std::chrono::milliseconds timeout)
{
    const QString executable = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(executable, arguments, QIODevice::ReadOnly);
    if (!process.waitForFinished(int(timeout.count())) || process.exitStatus() != QProcess::NormalExit) {
        // Reached on timeout, failed start or crash. The second wait lets a killed process end
        // before its QProcess is destroyed, so a call can take about twice the timeout.
        process.kill();
        process.waitForFinished(int(timeout.count()));
        return std::nullopt;
    }
    return Output { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
}

} // namespace platform
