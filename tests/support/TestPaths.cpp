#include "testsupport/TestPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace testsupport {

namespace {
QString fromPrograms(const char *relativeFolder, const QString &relativePath)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(relativeFolder)
        + QLatin1Char('/') + relativePath);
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
