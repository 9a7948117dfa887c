/*
 * Finds the bundle a process belongs to by going from the process id to its bundle's path and
 * reading the bundle there, and finds this session's processes by bundle identifier.
 */
#include "helper/shell/KLRunningApplications.h"

#include "platform/foundation/Bundle.h"
#include "platform/system/RunningPrograms.h"

namespace KLRunningApplications {

namespace {

QString identifierOfBundle(const QString &path)
{
    const auto bundle = platform::Bundle::bundleWithPath(path);
    // An empty info dictionary counts like a missing bundle, so the answer is an empty string.
    return bundle && !bundle->infoDictionary().isEmpty() ? bundle->bundleIdentifier() : QString();
}

} // namespace

QString bundleIdentifierOfProcess(qint64 pid)
{
    const std::optional<QString> path = platform::RunningPrograms().bundlePathForProcess(pid);
    return path ? identifierOfBundle(*path) : QString();
}

QList<qint64> processesWithBundleIdentifiers(const QStringList &identifiers)
{
    return platform::RunningPrograms().processesOfThisSessionWithBundleIdentifiers(identifiers);
}

} // namespace KLRunningApplications
