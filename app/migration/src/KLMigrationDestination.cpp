/*
 * Answers from the file system's present state which package name is free and which package may be
 * deleted; it changes nothing on disk itself.
 */
#include "app/migration/KLMigrationDestination.h"

#include "shared/appservices/KLAppInfo.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isFree(const QString &folder, const QString &name, const QString &extension)
{
    const QFileInfo item(folder + u'/' + name + u'.' + extension);
    return !item.exists() && !item.isSymLink();
}

} // namespace

QString KLMigrationDestination::freeName(const QString &folder, const QString &name, const QString &extension,
                                         bool firstTheName)
{
    if (firstTheName && isFree(folder, name, extension))
        return name;
    // With "Trip" and "Trip Copy" taken, the loop tries "Trip Copy 1" next. The name is not
    // reserved.
    QString candidate = QStringLiteral("%1 Copy").arg(name);
    for (qint64 number = 1; !isFree(folder, candidate, extension); ++number)
        candidate = QStringLiteral("%1 Copy %2").arg(name).arg(number);
    return candidate;
}

bool KLMigrationDestination::isReplaceable(const QString &path, const QString &folder)
{
    const QFileInfo item(path);
    if (item.isSymLink() || !item.isDir() || item.suffix() != KLAppInfo::packageExtension())
        return false;
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalItem = item.canonicalFilePath();
    // Canonical paths make differently written or linked folders compare equal; a missing folder
    // gives an empty path and is refused.
    if (canonicalFolder.isEmpty() || QFileInfo(item.absolutePath()).canonicalFilePath() != canonicalFolder)
        return false;
    const QString home = QDir::home().canonicalPath();
    // The added slash keeps "/home/an" from counting as a folder above "/home/anna".
    if (canonicalItem == home || home.startsWith(canonicalItem + u'/'))
        return false;
    const QString current = QFileInfo(KLAppInfo::packageLocation()).canonicalFilePath();
    return current.isEmpty() || canonicalItem != current;
}
