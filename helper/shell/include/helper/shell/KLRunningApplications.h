#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The running programs of this login session as bundles name them.
namespace KLRunningApplications {

// The bundle identifier of the process's program; empty when it has none.
QString bundleIdentifierOfProcess(qint64 pid);
// The processes whose programs have one of the identifiers.
QList<qint64> processesWithBundleIdentifiers(const QStringList &identifiers);

} // namespace KLRunningApplications
