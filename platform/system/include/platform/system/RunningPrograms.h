#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The suite's programs as processes: which bundle folder a process runs from and
// which bundles the current user's processes run. A program's bundle is the
// folder share/pixmosa/<executable name>/ beside the bin/ folder of its
// executable (see Bundle). Processes are read anew on every call from a proc
// folder: "/proc" for the running machine, a fixture folder in tests.
class RunningPrograms
{
public:
    // A process of the current user that runs one of the suite's programs.
    struct Process
    {
        qint64 pid = 0;
        QString bundlePath;
        // The XDG_RUNTIME_DIR of its environment: processes of one login
        // session share it. Empty when unset or unreadable.
        QString runtimeDirectory;

        bool operator==(const Process &) const = default;
    };

    explicit RunningPrograms(QString procRoot = QStringLiteral("/proc"));

    QString procRoot() const { return mProcRoot; }

    // The process that started this one.
    static qint64 parentProcessId();

    // The path of the process's executable, as it was when the process started
    // (a file replaced or removed since keeps its path); absent when it cannot
    // be read (no such process, or one the current user may not inspect).
    std::optional<QString> executablePathForProcess(qint64 pid) const;

    // The bundle folder that belongs to the process's executable, whether or not
    // it exists; absent when the executable cannot be read.
    std::optional<QString> bundlePathForProcess(qint64 pid) const;

    // The bundle folders, each named once and in order, of the processes the
    // current user owns whose bundle folder exists.
    QStringList runningBundlePaths() const;
    // The processes the current user owns whose bundle folder exists, by
    // process id.
    QList<Process> runningProcesses() const;
    // Those of them that belong to this process's login session (the same
    // XDG_RUNTIME_DIR).
    QList<Process> runningProcessesOfThisSession() const;
    // The ids of this session's processes whose bundle's Info.plist names one
    // of the identifiers (CFBundleIdentifier).
    QList<qint64> processesOfThisSessionWithBundleIdentifiers(const QStringList &identifiers) const;
    // The file names of the executables of every process the current user
    // owns, whatever program it runs, each named once, by process id.
    QStringList runningExecutableNames() const;

private:
    QString processFolder(qint64 pid) const;
    bool isOwnedByCurrentUser(qint64 pid) const;

    QString mProcRoot;
};

} // namespace platform
