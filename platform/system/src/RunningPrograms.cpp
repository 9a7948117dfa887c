#include "platform/system/RunningPrograms.h"

#include "platform/foundation/Bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace platform {

namespace {

// The kernel's mark on the executable link of a program whose file was replaced
// or removed while it runs (an upgrade, for example); the bundle stays where it was.
const QString kDeletedSuffix = QStringLiteral(" (deleted)");

QString bundlePathForExecutable(const QString &executablePath)
{
    const QFileInfo executable(executablePath);
    return QDir::cleanPath(executable.absolutePath() + QStringLiteral("/../share/pixmosa/") + executable.fileName());
}

std::optional<qint64> processId(const QString &entryName)
{
    bool isNumber = false;
    const qint64 pid = entryName.toLongLong(&isNumber);
    if (!isNumber || pid <= 0)
        return std::nullopt;
    return pid;
}

QString runtimeDirectory(const QString &processFolder)
{
    QFile environment(processFolder + QStringLiteral("/environ"));
    if (!environment.open(QIODevice::ReadOnly))
        return {};
    static const QByteArray kPrefix = QByteArrayLiteral("XDG_RUNTIME_DIR=");
    const QList<QByteArray> variables = environment.readAll().split('\0');
    for (const QByteArray &variable : variables) {
        if (variable.startsWith(kPrefix))
            return QFile::decodeName(variable.mid(kPrefix.size()));
    }
    return {};
}

} // namespace

RunningPrograms::RunningPrograms(QString procRoot) : mProcRoot(std::move(procRoot)) {}

qint64 RunningPrograms::parentProcessId()
{
    return ::getppid();
}

std::optional<QString> RunningPrograms::executablePathForProcess(qint64 pid) const
{
    QString executable = QFile::symLinkTarget(processFolder(pid) + QStringLiteral("/exe"));
    if (executable.isEmpty())
        return std::nullopt;
    if (executable.endsWith(kDeletedSuffix))
        executable.chop(kDeletedSuffix.size());
    return executable;
}

std::optional<QString> RunningPrograms::bundlePathForProcess(qint64 pid) const
{
    const std::optional<QString> executable = executablePathForProcess(pid);
    if (!executable)
        return std::nullopt;
    return bundlePathForExecutable(*executable);
}

QStringList RunningPrograms::runningBundlePaths() const
{
    QStringList paths;
    for (const Process &process : runningProcesses()) {
        if (!paths.contains(process.bundlePath))
            paths.append(process.bundlePath);
    }
    return paths;
}

QList<RunningPrograms::Process> RunningPrograms::runningProcesses() const
{
    QList<Process> processes;
    const QStringList entries = QDir(mProcRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        const std::optional<qint64> pid = processId(entry);
        if (!pid || !isOwnedByCurrentUser(*pid))
            continue;
        const std::optional<QString> bundlePath = bundlePathForProcess(*pid);
        if (bundlePath && QFileInfo(*bundlePath).isDir())
            processes.append({ *pid, *bundlePath, runtimeDirectory(processFolder(*pid)) });
    }
    return processes;
}

QList<RunningPrograms::Process> RunningPrograms::runningProcessesOfThisSession() const
{
    const QString ours = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QList<Process> processes = runningProcesses();
    processes.removeIf([&ours](const Process &process) { return ours.isEmpty() || process.runtimeDirectory != ours; });
    return processes;
}

QList<qint64> RunningPrograms::processesOfThisSessionWithBundleIdentifiers(const QStringList &identifiers) const
{
    QList<qint64> pids;
    for (const Process &process : runningProcessesOfThisSession()) {
        const auto bundle = Bundle::bundleWithPath(process.bundlePath);
        if (bundle && !bundle->infoDictionary().isEmpty() && identifiers.contains(bundle->bundleIdentifier()))
            pids.append(process.pid);
    }
    return pids;
}

QStringList RunningPrograms::runningExecutableNames() const
{
    QStringList names;
    const QStringList entries = QDir(mProcRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        const std::optional<qint64> pid = processId(entry);
        if (!pid || !isOwnedByCurrentUser(*pid))
            continue;
        if (const std::optional<QString> executable = executablePathForProcess(*pid)) {
            const QString name = QFileInfo(*executable).fileName();
            if (!names.contains(name))
                names.append(name);
        }
    }
    return names;
}

QString RunningPrograms::processFolder(qint64 pid) const
{
    return mProcRoot + QLatin1Char('/') + QString::number(pid);
}

bool RunningPrograms::isOwnedByCurrentUser(qint64 pid) const
{
    const QFileInfo folder(processFolder(pid));
    return folder.exists() && folder.ownerId() == ::getuid();
}

} // namespace platform
