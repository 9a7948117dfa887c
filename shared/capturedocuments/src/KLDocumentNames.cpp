/*
 * Builds bundle paths from names and refuses those that would leave their folder. A name is first
 * checked as text, then the joined path is compared with the folder after symbolic links are
 * followed on both sides.
 */
#include "shared/capturedocuments/KLDocumentNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The path with its existing part resolved (symbolic links followed) and the
// rest cleaned.
QString resolvedPath(const QString &path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    // Climbs to the nearest existing parent, collecting the missing tail. With /a/b a link to /c
    // and no new.x in it, /a/b/new.x gives existing /a/b and rest /new.x, so /c/new.x.
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash <= 0)
            return QDir::cleanPath(path);
        rest = existing.mid(slash) + rest;
        existing.truncate(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

} // namespace

bool KLDocumentNames::isSafeFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

bool KLDocumentNames::isInsideFolder(const QString &path, const QString &folder)
{
    const QString resolvedFolder = resolvedPath(folder);
    const QString resolved = resolvedPath(path);
    // The added slash keeps /a/bc from passing as inside /a/b; the folder itself does not count as
    // inside.
    return resolved.startsWith(resolvedFolder + u'/') && resolved.size() > resolvedFolder.size() + 1;
}

QString KLDocumentNames::bundlePathInFolder(const QString &folder, const QString &name, const QString &extension)
{
    if (!isSafeFileName(name))
        return {};
    const QString path = folder + u'/' + name + u'.' + extension;
    return isInsideFolder(path, folder) ? path : QString();
}
