#include "shared/library/KLPackageCleanup.h"

#include "shared/library/KLBundleRemover.h"
#include "shared/library/KLFileImportRequest.h"
#include "shared/library/KLKeptPictures.h"
#include "shared/library/KLOrganizerHandler.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLBundleTransaction.h"
#include "shared/capturedocuments/KLCaptureDocumentFactory.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/documents/KLDocumentInfo.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/ImageIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

namespace {

Q_LOGGING_CATEGORY(lcCleanup, "pixmosa.shared.library.cleanup")

const QString kImportStagingFolder = QStringLiteral("/.Importing");

// One clean-up at a time, which the library's end can stop while it waits.
struct CleanupState
{
    QThreadPool pool;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopRequested = false;

    CleanupState() { pool.setMaxThreadCount(1); }
};

CleanupState &state()
{
    static CleanupState cleanup;
    return cleanup;
}

// False when the clean-up was stopped before the time was up.
bool waitUnlessStopped(std::chrono::seconds time)
{
    CleanupState &cleanup = state();
    std::unique_lock lock(cleanup.mutex);
    return !cleanup.wake.wait_for(lock, time, [&] { return cleanup.stopRequested; });
}

QStringList mediaFolders(const QString &packagePath)
{
    return { packagePath + u'/' + kImageFolderName, packagePath + u'/' + kVideoFolderName };
}

// The last change of the bundle folder or of anything in it.
QDateTime lastChange(const QString &bundlePath)
{
    QDateTime last = QFileInfo(bundlePath).lastModified();
    QDirIterator entries(bundlePath, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        last = std::max(last, entries.nextFileInfo().lastModified());
    return last;
}

bool isMovieBundle(const QString &bundlePath)
{
    return QFileInfo(QFileInfo(bundlePath).absolutePath()).fileName() == kVideoFolderName;
}

// A file of "Original" that is no staging or temporary file: the picture, or
// the recording of a movie (which may still be recorded).
bool holdsOriginal(const QString &bundlePath)
{
    return !QDir(KLDocument::originalFolderPath(bundlePath)).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

bool holdsXml(const QString &bundlePath)
{
    return QFileInfo(bundlePath + u'/' + KLAppInfo::appXMLFile()).isFile();
}

// A document can be shown of it: its summary, and its XML or its picture
// (of which a document whose XML is missing is rebuilt); for a movie, its
// recording.
bool isWhole(const QString &bundlePath)
{
    if (!KLDocumentInfo::readSummaryAtPath(bundlePath))
        return false;
    return holdsOriginal(bundlePath) || (!isMovieBundle(bundlePath) && holdsXml(bundlePath));
}

// A recording whose program could not describe it (it stopped, or the disk
// was full): its movie, named after the bundle, plays, but the bundle has no
// summary.
bool isUndescribedRecording(const QString &bundlePath)
{
    if (!isMovieBundle(bundlePath) || KLDocumentInfo::readSummaryAtPath(bundlePath))
        return false;
    const QString movie = KLDocument::originalFolderPath(bundlePath) + u'/' + QFileInfo(bundlePath).completeBaseName()
        + QStringLiteral(".mov");
    return QFileInfo(movie).isFile() && KLFileImportRequest::readMovie(movie);
}

// The recording's document written into its bundle, which is whole then.
bool describeRecording(const QString &bundlePath)
{
    const std::shared_ptr<KLMovieDocument> document = KLCaptureDocumentFactory::documentOfRecording(bundlePath, kScreenRecording);
    if (document->saveDocument())
        return true;
    qCWarning(lcCleanup).noquote() << "the recording" << bundlePath
                                   << "could not be described:" << document->lastSaveError().localizedDescription();
    return false;
}

struct Examined
{
    QString path;
    bool whole = false;
    bool removable = false;
    bool undescribedRecording = false;
};

// The bundles whose names no row of the library database carries, asked a
// few thousand at a time so that the main thread never waits long for the
// database meanwhile. Most bundles have their row; settleRows() looks at the
// few left again, through the organizer.
QList<Examined> withoutRows(const QList<Examined> &bundles)
{
    constexpr qsizetype kNamesPerQuery = 4000;
    QList<Examined> unlisted;
    for (qsizetype first = 0; first < bundles.size(); first += kNamesPerQuery) {
        const QList<Examined> some = bundles.mid(first, kNamesPerQuery);
        QStringList names;
        for (const Examined &bundle : some)
            names.append(QFileInfo(bundle.path).completeBaseName());
        const QStringList unlistedNames = KLDatabaseInterface::sharedDatabaseInterface().unlistedDocumentNames(names);
        const QSet<QString> without(unlistedNames.cbegin(), unlistedNames.cend());
        for (qsizetype i = 0; i < some.size(); ++i) {
            if (without.contains(names.at(i)))
                unlisted.append(some.at(i));
        }
    }
    return unlisted;
}

// Main thread: a row for each whole bundle without one (a recording's
// described first), and away with the bundles that are neither listed nor
// whole.
void settleRows(const QString &packagePath, const QList<Examined> &bundles)
{
    // Only a library that answers tells which bundles have no row.
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    if (!organizer || organizer->isSessionClosed())
        return;
    QVariantList listed;
    QStringList removals;
    for (const Examined &bundle : bundles) {
        if (!QFileInfo(bundle.path).isDir()
            || !organizer->documentKeyForDocumentWithName(QFileInfo(bundle.path).completeBaseName()).isEmpty())
            continue;
        if (bundle.whole || (bundle.undescribedRecording && describeRecording(bundle.path))) {
            if (const KLOrganizerHandler::Document document = organizer->listBundle(bundle.path)) {
                qCInfo(lcCleanup).noquote() << "a whole bundle without its row was listed:" << bundle.path;
                listed.append(QVariant::fromValue(document));
            }
        } else if (bundle.removable) {
            qCInfo(lcCleanup).noquote() << "an unfinished bundle without a row was removed:" << bundle.path;
            removals.append(bundle.path);
        }
    }
    KLBundleRemover::removeBundles(packagePath, removals);
    if (!listed.isEmpty())
        platform::NotificationCenter::defaultCenter().post(kKLDocumentAddNotification, nullptr,
                                                           { { kKLDocumentAddListKey, listed } });
}

// A picture that arrived without a file, kept while its document was made,
// as found: its bundle whole (then listed by settleRows()) or its picture.
struct Arrival
{
    KLKeptPictures::Kept kept;
    bool bundleWhole = false;
    QImage image;
};

// The kept pictures whose bundles have settled; those too recent to judge go
// into `recent`.
QList<Arrival> settledArrivals(const QString &packagePath, const QDateTime &settled, QStringList &recent)
{
    QList<Arrival> arrivals;
    for (KLKeptPictures::Kept &kept : KLKeptPictures::keptBefore(packagePath, settled, recent)) {
        if (QFileInfo(kept.bundlePath).isDir() && lastChange(kept.bundlePath) >= settled) {
            recent.append(kept.bundlePath);
            continue;
        }
        Arrival arrival { std::move(kept), false, {} };
        arrival.bundleWhole = QFileInfo(arrival.kept.bundlePath).isDir() && isWhole(arrival.kept.bundlePath);
        if (!arrival.bundleWhole) {
            const platform::Result<QImage> image = platform::ImageIO::readData(arrival.kept.bytes);
            arrival.image = image ? *image : QImage();
        }
        arrivals.append(std::move(arrival));
    }
    return arrivals;
}

// Main thread, after settleRows(): a document for each kept picture whose
// bundle was never finished (the unfinished bundle is gone by now).
void finishArrivals(const QList<Arrival> &arrivals)
{
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    if (!organizer || organizer->isSessionClosed())
        return;
    for (const Arrival &arrival : arrivals) {
        if (arrival.bundleWhole) {
            KLKeptPictures::forget(arrival.kept.path);
            continue;
        }
        if (arrival.image.isNull()) {
            qCWarning(lcCleanup).noquote() << "a kept picture that cannot be read was removed:" << arrival.kept.path;
            KLKeptPictures::forget(arrival.kept.path);
            continue;
        }
        qCInfo(lcCleanup).noquote() << "a picture whose import was cut off is added again:" << arrival.kept.path;
        // Kept anew by the add until it is listed.
        KLKeptPictures::addToLibrary(arrival.image, arrival.kept.bytes, arrival.kept.captureSource,
                                     [](const std::shared_ptr<KLImageDocument> &document, bool listed) {
                                         if (!listed)
                                             return;
                                         const QVariantList added { QVariant::fromValue(std::shared_ptr<KLDocument>(document)) };
                                         platform::NotificationCenter::defaultCenter().post(
                                             kKLDocumentAddNotification, nullptr, { { kKLDocumentAddListKey, added } });
                                     });
        KLKeptPictures::forget(arrival.kept.path);
    }
}

} // namespace

void KLPackageCleanup::cleanPackage(const QString &packagePath)
{
    CleanupState &cleanup = state();
    {
        const std::lock_guard lock(cleanup.mutex);
        cleanup.stopRequested = false;
    }
    cleanup.pool.start([packagePath] {
        const QStringList recent = cleanBundles(packagePath, QDateTime::currentDateTime() - kSettleTime);
        if (!recent.isEmpty() && waitUnlessStopped(kSettleTime))
            cleanBundles(packagePath, QDateTime::currentDateTime() - kSettleTime, recent);
    });
}

void KLPackageCleanup::stopCleanup()
{
    CleanupState &cleanup = state();
    {
        const std::lock_guard lock(cleanup.mutex);
        cleanup.stopRequested = true;
    }
    cleanup.wake.notify_all();
    // A pass may be waiting for the main thread.
    while (!cleanup.pool.waitForDone(10))
        QCoreApplication::processEvents();
}

QStringList KLPackageCleanup::cleanBundles(const QString &packagePath, const QDateTime &settled,
                                           const QStringList &bundles)
{
    removeUnfinishedFolders(packagePath, settled);
    QStringList recent;
    QList<Examined> examined;
    for (const QString &bundle : bundles.isEmpty() ? bundlesOfPackage(packagePath) : bundles) {
        if (!QFileInfo(bundle).isDir())
            continue;
        if (lastChange(bundle) >= settled) {
            recent.append(bundle);
            continue;
        }
        KLBundleTransaction::recover(bundle, settled);
        // Nothing is lost with an image bundle that is not whole and holds no XML: its writer
        // keeps the source until the row is added (the helper its capture, an import its file, a
        // paste or a phone its kept picture).
        // A recording is the only copy of what it holds.
        const bool whole = isWhole(bundle);
        const bool onlyCopy = isMovieBundle(bundle) && holdsOriginal(bundle);
        examined.append({ bundle, whole, !whole && !holdsXml(bundle) && !onlyCopy, !whole && isUndescribedRecording(bundle) });
    }
    const QList<Examined> unlisted = withoutRows(examined);
    const QList<Arrival> arrivals = settledArrivals(packagePath, settled, recent);
    platform::dispatchMainSync([&] {
        settleRows(packagePath, unlisted);
        finishArrivals(arrivals);
    });
    return recent;
}

QStringList KLPackageCleanup::bundlesOfPackage(const QString &packagePath)
{
    QStringList bundles;
    const QStringList pattern { u"*." + KLAppInfo::appExtension() };
    for (const QString &folder : mediaFolders(packagePath)) {
        for (const QString &name : QDir(folder).entryList(pattern, QDir::Dirs | QDir::NoDotAndDotDot))
            bundles.append(folder + u'/' + name);
    }
    return bundles;
}

void KLPackageCleanup::removeUnfinishedFolders(const QString &packagePath, const QDateTime &settled)
{
    // Hidden entries of the media folders (copies of bundles being made) and
    // the staging folders of bundle imports.
    QStringList folders = mediaFolders(packagePath);
    folders.append(packagePath + kImportStagingFolder);
    QStringList unfinished;
    for (const QString &folder : std::as_const(folders)) {
        const QDir dir(folder);
        for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const bool hidden = entry.fileName().startsWith(u'.') || folder.endsWith(kImportStagingFolder);
            if (hidden && lastChange(entry.filePath()) < settled)
                unfinished.append(entry.filePath());
        }
    }
    for (const QString &path : std::as_const(unfinished)) {
        qCInfo(lcCleanup).noquote() << "left by an unfinished copy or import, removed:" << path;
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}
