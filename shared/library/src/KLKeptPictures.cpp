/*
 * Keeps an arriving picture in a file of the library package until its document is in the library,
 * so that a stopped program does not lose it. addToLibrary makes the document, calls keep, hands
 * the document to the engine and calls forget once the engine answers. A later run collects what
 * was left through keptBefore. The set of paths in progress, guarded by its mutex, separates this
 * program's own files from such leftovers.
 */
#include "shared/library/KLKeptPictures.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QUuid>
#include <QVariantMap>

#include <mutex>

namespace {

Q_LOGGING_CATEGORY(lcKept, "pixmosa.shared.library.kept")

const QString kKeptFolderName = QStringLiteral("Arriving");
const QString kKeptSuffix = QStringLiteral(".plist");
const QString kKeptBytesKey = QStringLiteral("Picture");
const QString kKeptSourceKey = QStringLiteral("CaptureSource");
const QString kKeptBundleKey = QStringLiteral("Bundle");

// The pictures this program keeps while their documents are made: never
// taken for a stopped program's.
struct InProgress
{
    std::mutex mutex;
    QSet<QString> paths;
};

InProgress &inProgress()
{
    static InProgress pictures;
    return pictures;
}

// Compares the path as text, so it matches only when the package path is spelled the way keep got
// it from packageLocation().
bool isInProgress(const QString &path)
{
    InProgress &pictures = inProgress();
    const std::lock_guard lock(pictures.mutex);
    return pictures.paths.contains(path);
}

platform::Result<KLKeptPictures::Kept> readKept(const QString &path)
{
    const platform::Result<QVariant> stored = platform::PropertyList::readFile(path);
    if (!stored)
        return stored.error();
    const QVariantMap record = stored->toMap();
    KLKeptPictures::Kept kept { path, record.value(kKeptBytesKey).toByteArray(),
                                qint32(record.value(kKeptSourceKey).toLongLong()), record.value(kKeptBundleKey).toString() };
    // This also catches a property list that is no map: toMap() then gives an empty map, and the
    // bytes come out empty.
    if (kept.bytes.isEmpty())
        return platform::Error::make(platform::kFileErrorDomain, 0, QStringLiteral("it holds no picture"));
    return kept;
}

} // namespace

QString KLKeptPictures::folderOfPackage(const QString &packagePath)
{
    return packagePath + u'/' + kKeptFolderName;
}

platform::Result<QString> KLKeptPictures::keep(const QByteArray &bytes, qint32 captureSource, const QString &bundlePath)
{
    const QString folder = folderOfPackage(KLAppInfo::packageLocation());
    if (platform::Error made = platform::FileUtilities::createDirectory(folder))
        return made;
    // A fresh name for each keeping, so the same picture arriving twice gets two files and neither
    // overwrites the other.
    const QString path = folder + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + kKeptSuffix;
    const QVariantMap record { { kKeptBytesKey, bytes }, { kKeptSourceKey, qint64(captureSource) }, { kKeptBundleKey, bundlePath } };
    {
        InProgress &pictures = inProgress();
        const std::lock_guard lock(pictures.mutex);
        // Entered before the file is written. The other way round, keptBefore on another thread
        // could meet the new file and take it for a leftover.
        pictures.paths.insert(path);
    }
    if (platform::Error error = platform::PropertyList::writeFile(path, record, platform::PropertyList::Format::Binary)) {
        // Takes back the entry made above and deletes whatever the failed write left.
        forget(path);
        return error;
    }
    return path;
}

void KLKeptPictures::addToLibrary(const QImage &image, const QByteArray &bytes, qint32 captureSource, Added added)
{
    // The document comes first because the record must name its bundle path.
    const std::shared_ptr<KLImageDocument> document
        = KLEngine::sharedEngine().createDocumentFromCIImage(image, captureSource, {});
    // A failure here is only logged. The picture still goes to the library, just without a kept
    // copy, and the empty path below tells the callback that there is nothing to forget.
    const platform::Result<QString> kept = keep(bytes, captureSource, document->documentPath());
    if (!kept)
        qCWarning(lcKept).noquote() << "an arriving picture could not be kept until it is in the library:"
                                    << kept.error().localizedDescription();
    const QString keptPath = kept ? *kept : QString();
    // The lambda holds the document, so it lives at least until the engine has answered.
    KLEngine::sharedEngine().addToLibrary(document, [document, keptPath, added = std::move(added)](bool listed) {
        // Listed, or told the user that it could not be: the library holds it or never will.
        if (!keptPath.isEmpty())
            forget(keptPath);
        if (added)
            added(document, listed);
    });
}

QList<KLKeptPictures::Kept> KLKeptPictures::keptBefore(const QString &packagePath, const QDateTime &settled,
                                                       QStringList &recent)
{
    QList<Kept> pictures;
    const QDir folder(folderOfPackage(packagePath));
    // QDir::Time lists the newest first, so Reversed gives the oldest first and the pictures come
    // back in the order they were last written.
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed)) {
        if (isInProgress(entry.filePath()))
            continue;
        // Asked before the removals below, so that a file another program may still be writing is
        // reported and not deleted. The limit itself counts as recent: with settled at 10:00:00, a
        // file of 10:00:00 goes to recent and one of 09:59:59 is handled now.
        if (entry.lastModified() >= settled) {
            recent.append(entry.filePath());
            continue;
        }
        if (platform::FileUtilities::isAtomicWriteTemporary(entry.fileName()) || !entry.fileName().endsWith(kKeptSuffix)) {
            QFile::remove(entry.filePath()); // a keeping that never ended: its picture was never taken
            continue;
        }
        platform::Result<Kept> kept = readKept(entry.filePath());
        if (!kept) {
            qCWarning(lcKept).noquote() << "a kept picture that cannot be read was removed:" << entry.filePath()
                                        << kept.error().localizedDescription();
            // Removed, or each later run would meet the same unreadable file and warn again.
            QFile::remove(entry.filePath());
            continue;
        }
        pictures.append(*std::move(kept));
    }
    return pictures;
}

// Serves both a finished picture and a failed keep, so the file may not exist.
void KLKeptPictures::forget(const QString &keptPath)
{
    {
        InProgress &pictures = inProgress();
        const std::lock_guard lock(pictures.mutex);
        pictures.paths.remove(keptPath);
    }
    // remove() also fails for a file that is already gone; only one that is still there is worth a
    // warning.
    if (!QFile::remove(keptPath) && QFileInfo::exists(keptPath))
        qCWarning(lcKept).noquote() << "a kept picture could not be removed:" << keptPath;
}
