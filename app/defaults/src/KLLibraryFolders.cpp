/*
 * Finds a starting folder in three steps; a stored path is returned without a look at the disk,
 * while Pictures must exist.
 */
#include "KLLibraryFolders.h"

#include "shared/defaults/KLUserDefaults.h"

#include <QDir>
#include <QFileInfo>

QString libraryPanelStartFolder(const QString &key)
{
    const QString stored = KLUserDefaults::stringForKey(key);
    if (!stored.isEmpty())
        return stored;
    const QString pictures = QStringLiteral("%1/%2").arg(QDir::homePath(), QStringLiteral("Pictures"));
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}
