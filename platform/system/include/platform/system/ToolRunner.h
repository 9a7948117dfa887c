#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace platform {

// Runs a system tool to its end and reads what it wrote: the program found on
// PATH (or a path), its arguments as a vector, never through a shell.
class ToolRunner
{
public:
    ToolRunner() = delete;

    struct Output
    {
        int exitCode = 0;
        QByteArray standardOutput;
        QByteArray standardError;
    };

    // Nothing when the program is not found, does not start, crashes or
    // does not end within the time (it is killed then).
    static std::optional<Output> run(const QString &program, const QStringList &arguments, std::chrono::milliseconds timeout);
};

} // namespace platform
