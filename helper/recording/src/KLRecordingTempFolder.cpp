/*
 * Decides which paths lie inside the temporary recording folder and deletes nothing outside it.
 * Both sides of a comparison first go through canonical, so links and relative spellings of one
 * path compare equal. takeLeftOvers uses the same test to sort the document folders on disk into
 * those worth keeping and those it removes.
 */
#include "helper/recording/KLRecordingTempFolder.h"

#include "RecordingLog.h"

#include "shared/utilities/KLUtilities.h"

#include "platform/av/MovieProbe.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The canonical form of a path, of its nearest existing folder for one that does not exist.
QString canonical(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    QStringList missing;
    // Names that do not exist yet are peeled off until an existing folder is reached, as
    // canonicalFilePath gives an empty string for a missing path. With only /tmp/rec on disk and
    // /tmp a link to /private/tmp, /tmp/rec/a/b becomes /private/tmp/rec/a/b.
    while (!info.exists() && !info.isRoot() && !info.fileName().isEmpty()) {
        missing.prepend(info.fileName());
        info = QFileInfo(info.absolutePath());
    }
    QString base = info.canonicalFilePath();
    if (base.isEmpty())
        return {};
    for (const QString &name : missing)
        base += QLatin1Char('/') + name;
    return QDir::cleanPath(base);
}

} // namespace

KLRecordingTempFolder::KLRecordingTempFolder(QString folder)
    : mFolder(std::move(folder))
{
}

bool KLRecordingTempFolder::contains(const QString &path) const
{
    // An empty string would otherwise resolve to the current directory.
    if (path.isEmpty() || mFolder.isEmpty())
        return false;
    const QString folder = canonical(mFolder);
    const QString inner = canonical(path);
    // The added slash keeps /rec2/a out of /rec. The folder does not contain itself, so
    // removeDocument cannot delete it whole.
    return !folder.isEmpty() && inner.startsWith(folder + QLatin1Char('/')) && inner.size() > folder.size() + 1;
}

bool KLRecordingTempFolder::removeDocument(const QString &documentPath) const
{
    if (!contains(documentPath)) {
        qCWarning(lcRecording).noquote() << "not deleted, as it lies outside the temporary recording folder:" << documentPath;
        return false;
    }
    return QDir(documentPath).removeRecursively();
}

bool KLRecordingTempFolder::holdsDirectly(const QString &documentPath) const
{
    return contains(documentPath) && canonical(QFileInfo(documentPath).absolutePath()) == canonical(mFolder);
}

QStringList KLRecordingTempFolder::documentFolders() const
{
    QFileInfoList entries = QDir(mFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    std::sort(entries.begin(), entries.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() < b.lastModified(); });
    QStringList folders;
    for (const QFileInfo &entry : entries)
        folders.append(entry.absoluteFilePath());
    return folders;
}

QStringList KLRecordingTempFolder::movieFiles(const QString &documentPath)
{
    const QDir original(documentPath + QLatin1Char('/') + kOriginalFolderName);
    QStringList movies;
    for (const QString &name : original.entryList({ QStringLiteral("*.mov") }, QDir::Files, QDir::Name))
        movies.append(original.filePath(name));
    // A.mov, Webcam_B.mov and C.mov come out as A.mov, C.mov, Webcam_B.mov.
    std::stable_partition(movies.begin(), movies.end(),
                          [](const QString &movie) { return !QFileInfo(movie).fileName().startsWith(QStringLiteral("Webcam_")); });
    return movies;
}

bool KLRecordingTempFolder::holdsPlayableMovie(const QString &documentPath)
{
    const QStringList movies = movieFiles(documentPath);
    return std::any_of(movies.cbegin(), movies.cend(), [](const QString &movie) {
        const platform::Result<platform::MovieProbe> probe = platform::MovieProbe::open(movie);
        return probe && probe->hasVideo() && probe->duration().seconds() > 0;
    });
}

QStringList KLRecordingTempFolder::takeLeftOvers(const QStringList &waiting) const
{
    QStringList waitingCanonical;
    for (const QString &path : waiting)
        waitingCanonical.append(canonical(path));
    QStringList kept;
    // A folder in waiting is neither returned nor deleted. One that is still being written must be
    // listed there, or it is removed as long as nothing in it plays.
    for (const QString &folder : documentFolders()) {
        if (waitingCanonical.contains(canonical(folder)))
            continue;
        if (holdsPlayableMovie(folder)) {
            kept.append(folder);
            continue;
        }
        qCInfo(lcRecording).noquote() << "an interrupted recording left nothing that plays; removed:" << folder;
        removeDocument(folder);
    }
    return kept;
}
