#include "shared/utilities/NSBundleServices.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

std::optional<QString> NSBundleServices::parentAppBundleId()
{
    const QFileInfo exe(QStringLiteral("/proc/%1/exe").arg(::getppid()));
    const QString target = exe.symLinkTarget();
    if (target.isEmpty())
        return std::nullopt;
    return QFileInfo(target).fileName();
}

std::optional<QString> NSBundleServices::filePath(const QString &key)
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    if (folders.isEmpty() || key.isEmpty() || key.contains(QLatin1Char('/')) || key == QLatin1String("..")
        || key == QLatin1String("."))
        return std::nullopt;
    return QDir(folders.first()).filePath(key);
}
