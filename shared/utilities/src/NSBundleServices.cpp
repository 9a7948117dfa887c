#include "shared/utilities/NSBundleServices.h"

#include "platform/system/RunningPrograms.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

std::optional<QString> NSBundleServices::parentAppBundleId()
{
    const platform::RunningPrograms programs;
    const std::optional<QString> executable
        = programs.executablePathForProcess(platform::RunningPrograms::parentProcessId());
    if (!executable)
        return std::nullopt;
    return QFileInfo(*executable).fileName();
}

std::optional<QString> NSBundleServices::filePath(const QString &key)
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    if (folders.isEmpty() || key.isEmpty() || key.contains(QLatin1Char('/')) || key == QLatin1String("..")
        || key == QLatin1String("."))
        return std::nullopt;
    return QDir(folders.first()).filePath(key);
}
