#include "testsupport/TestPaths.h"

#include <QDir>
#include <QFileInfo>

namespace testsupport {

namespace {
// Also before the application exists, while a program sets itself up.
QString fromPrograms(const char *relativeFolder, const QString &relativePath)
{
    const QString programs = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    return QDir::cleanPath(programs + QLatin1Char('/') + QLatin1String(relativeFolder) + QLatin1Char('/') + relativePath);
}
} // namespace

QString sourcePath(const QString &relativePath)
{
    return fromPrograms(PIXMOSA_SOURCE_FROM_PROGRAMS, relativePath);
}

QString buildPath(const QString &relativePath)
{
    return fromPrograms(PIXMOSA_BUILD_FROM_PROGRAMS, relativePath);
}

QString programPath(const QString &name)
{
    return fromPrograms(".", name);
}

} // namespace testsupport
