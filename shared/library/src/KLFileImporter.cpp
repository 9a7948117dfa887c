/*
 * Imports files and bundles in batches, one batch at a time per importer. A pool task per path
 * reads and writes the files, going to the main thread for what the library and its documents
 * need; handOver queues the result, and finishFiles on the main thread enters the waiting
 * documents in one database transaction. Summaries are then written on the pool, and finishBatch
 * reports once each path is done and each write is back. The closures share the Batch, so it can
 * outlive the importer, whose absence shows in the cleared owner.
 */
#include "shared/library/KLFileImporter.h"

#include "shared/library/KLFileImportRequest.h"
#include "shared/library/KLKelvanoConversion.h"
#include "shared/library/KLOrganizerHandler.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLBundleTransaction.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentCreateAction.h"
#include "shared/capturedocuments/KLDocumentNames.h"
#include "shared/capturedocuments/KLDocumentSaveJob.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QUuid>

#include <mutex>

namespace {

Q_LOGGING_CATEGORY(lcImport, "pixmosa.shared.library.import")

const QString kDocumentImportErrorDomain = QStringLiteral("KLDocumentImportErrorDomain");
constexpr qint64 kDocumentImportErrorCode = 7779;
const QString kDocumentCreationErrorKey = QStringLiteral("KLDocumentCreationErrorKey");

// Null when there is no library; importPaths refuses the batch then, so the tasks use it
// unchecked.
KLOrganizerHandler *organizer()
{
    return KLOrganizerHandler::sharedOrganizerHandler();
}

// Inside the package, so the later move into the images or videos folder stays within the library.
QString stagingFolder()
{
    return KLAppInfo::packageLocation() + QStringLiteral("/.Importing");
}

void removeFolder(const QString &path)
{
    if (!path.isEmpty() && QFileInfo(path).isDir())
        QDir(path).removeRecursively();
}

} // namespace

// The outcome of one path: a document, an error, or neither when the batch was cancelled before
// the path's turn. After a refused entry both can be set, and the error decides.
struct KLFileImporter::FileResult
{
    Document document;
    platform::Error error;
    bool cancelled = false;
};

// One running import, shared by the main thread and the file tasks. Only
// `cancelled` is read off the main thread; the rest belongs to the main thread.
struct KLFileImporter::Batch
{
    // Files done by the tasks, waiting for the main thread; guarded by mutex.
    std::mutex mutex;
    // Each result travels with its path's index, since tasks may end in any order.
    QList<std::pair<qsizetype, FileResult>> arrived;
    bool handOverPosted = false;

    // In the reverse of the order asked for; the indexes refer to this list.
    QStringList paths;
    ImportType type = FileImport;
    Completion completion;
    Progress progress;
    std::atomic<bool> cancelled { false };
    QList<Document> documents;
    // Counts failed and skipped paths too, so that it reaches the number of paths.
    qsizetype finished = 0;
    // Summaries still being written by the tasks.
    qsizetype pendingWrites = 0;
    QList<Failure> failures;
    // The batch was cut short: refused at the start, out of disk space, or with files skipped
    // after a cancel.
    bool stopped = false;
    // The importer while it waits for this batch; none once it ended or went.
    KLFileImporter *owner = nullptr;
};

int KLFileImporter::concurrentFiles()
{
    return std::max(1, QThread::idealThreadCount());
}

KLFileImporter::KLFileImporter()
{
    mPool.setMaxThreadCount(concurrentFiles());
}

KLFileImporter::~KLFileImporter()
{
    if (!mBatch)
        return;
    const std::shared_ptr<Batch> batch = mBatch;
    batch->cancelled = true;
    // Without an owner, finishFiles and finishIfDone do nothing: results still arriving are
    // dropped and the completion is not called.
    batch->owner = nullptr;
    // The tasks hand their documents to the main thread, which must keep
    // turning until they are through. A task's thread ends without telling
    // the main thread, so the wait looks again every few milliseconds rather
    // than sleeping until an event that may never come.
    constexpr int kLookAgainMilliseconds = 5;
    while (!mPool.waitForDone(kLookAgainMilliseconds))
        QCoreApplication::processEvents();
}

// Returns false only when a batch is running. An empty list, a full disk or a missing library ends
// the batch at once, so the completion runs before this returns; otherwise it runs later on the
// main thread. To be called on the main thread, which owns the batch.
bool KLFileImporter::importPaths(const QStringList &paths, Completion completion, Progress progress)
{
    if (mBatch) {
        qCWarning(lcImport) << "Import already in progress. Could not process additional request.";
        return false;
    }
    mBatch = std::make_shared<Batch>();
    // The last path is started first: a, b, c become c, b, a.
    mBatch->paths = QStringList(paths.crbegin(), paths.crend());
    mBatch->type = mImportType;
    mBatch->owner = this;
    mBatch->completion = std::move(completion);
    mBatch->progress = std::move(progress);
    if (paths.isEmpty()) {
        finishBatch();
        return true;
    }
    platform::Error refused = KLFileImportRequest::checkDiskSpace(KLAppInfo::packageLocation());
    if (!organizer())
        refused = KLFileImportRequest::importError(QStringLiteral("there is no library to import into"));
    // A refusal that holds for the whole batch is reported for each path, and no task is started.
    if (!refused.isNull()) {
        mBatch->stopped = true;
        for (const QString &path : std::as_const(mBatch->paths))
            mBatch->failures.append({ path, refused });
        finishBatch();
        return true;
    }
    if (mBatch->progress)
        mBatch->progress(0, double(paths.size()), 0);
    for (qsizetype index = 0; index < mBatch->paths.size(); ++index)
        startFile(mBatch, index);
    return true;
}

// Only sets a flag that a task reads when it begins: files under way are finished and kept,
// waiting ones are skipped, and the batch ends in the usual way once all have reported.
void KLFileImporter::cancelImport()
{
    if (mBatch)
        mBatch->cancelled = true;
}

namespace {

// The file's document, made and named on the main thread, written here.
platform::Error importImage(const QString &path, qint32 type, KLFileImporter::Document &made)
{
    // Checked again for each file, with its size, since the files before it have used space.
    if (const platform::Error space = KLFileImportRequest::checkDiskSpace(KLAppInfo::packageLocation(),
                                                                          QFileInfo(path).size());
        !space.isNull())
        return space;
    platform::Result<KLFileImportRequest::Picture> picture = KLFileImportRequest::readImage(path);
    if (!picture)
        return picture.error();
    std::shared_ptr<KLDocumentSaveJob> job;
    std::shared_ptr<KLImageDocument> document;
    // The task waits here for the main thread, which must therefore not block on the pool.
    platform::dispatchMainSync([&] {
        document = KLEngine::sharedEngine().createDocumentWithCanvasRect(QRectF(), picture->image, type,
                                                                         QFileInfo(path).completeBaseName(),
                                                                         picture->ownBytes, picture->thumbnail);
        document->setDocumentCreator(KLAppInfo::appName());
        job = document->prepareSave();
    });
    // The slow write runs on the task's thread, from the job prepared above. After a failure the
    // folder is removed, so that no half-written bundle stays in the library.
    if (!document->performSave(*job)) {
        const platform::Error error = document->lastSaveError();
        removeFolder(document->documentPath());
        return KLFileImportRequest::isDiskFull(error) ? KLFileImportRequest::diskFullError()
                                                      : KLFileImportRequest::importError(error.localizedDescription());
    }
    // A batch of thousands would otherwise hold every picture decoded.
    document->releaseWrittenPictures();
    made = document;
    return {};
}

// The movie's first frame as the bundle's thumbnail, there before the
// library lists the bundle, so that the browser finds it at once.
void writeMovieThumbnail(const KLMovieDocument &document, const QImage &first)
{
    if (!document.createFolderAndWriteImage(first, document.documentPath(), kThumbnailImageFolder))
        qCWarning(lcImport).noquote() << "the thumbnail of" << document.documentName() << "could not be written";
}

// Only a movie the program can show is imported: one whose first picture
// the movie layer decodes.
platform::Error importMovie(const QString &path, qint32 type, KLFileImporter::Document &made)
{
    if (const platform::Error space = KLFileImportRequest::checkDiskSpace(KLAppInfo::packageLocation(),
                                                                          QFileInfo(path).size());
        !space.isNull())
        return space;
    const platform::Result<QImage> first = KLFileImportRequest::readMovie(path);
    if (!first)
        return first.error();
    std::shared_ptr<KLMovieDocument> document;
    platform::dispatchMainSync([&] {
        // The cast relies on this media type being made as a KLMovieDocument.
        document = std::static_pointer_cast<KLMovieDocument>(KLDocumentCreateAction::createDocumentOfType(kMovieMediaType));
        // completeBaseName cuts only the last suffix: trip.day1.mov asks for the name trip.day1,
        // and the suffix mov is put back for the movie file.
        const QString name = organizer()->generateUniqueNameForDocumentGivenName(QFileInfo(path).completeBaseName());
        document->setDocumentName(name);
        document->setMovieName(name + u'.' + QFileInfo(path).suffix());
        document->setDocumentType(type);
        document->setDocumentCreator(KLAppInfo::appName());
        organizer()->setDocumentPath(document);
    });
    // Copied under a staging name and moved into place, the summary beside
    // it: a stopped copy leaves nothing that looks like a recording, and a
    // bundle that got no row is whole.
    const QString bundle = document->documentPath();
    const QString movie = kOriginalImageFolder + u'/' + document->movieName();
    const QString staged = bundle + u'/' + KLBundleTransaction::stagingPath(movie);
    // Each step runs only if those before it succeeded, and the first error reaches the clean-up
    // below. A thumbnail that cannot be written is only logged and does not fail the import.
    platform::Error error = platform::FileUtilities::createDirectory(KLDocument::originalFolderPath(bundle));
    if (error.isNull())
        error = platform::FileUtilities::copyItem(path, staged);
    if (error.isNull())
        error = platform::FileUtilities::moveWithoutReplacing(staged, bundle + u'/' + movie);
    if (error.isNull())
        writeMovieThumbnail(*document, *first);
    if (error.isNull() && !document->writeInfo(bundle))
        error = KLFileImportRequest::importError(QStringLiteral("the movie's summary could not be written"));
    if (!error.isNull()) {
        removeFolder(bundle);
        return KLFileImportRequest::isDiskFull(error) ? KLFileImportRequest::diskFullError() : error;
    }
    made = document;
    return {};
}

} // namespace

void KLFileImporter::startFile(const std::shared_ptr<Batch> &batch, qsizetype index)
{
    const QString path = batch->paths.at(index);
    const qint32 type = batch->type == FileImport ? kImportedItem : kHelperScreenCapture;
    // Whatever happens to the file, the task ends in handOver: a path that never reported would
    // keep the batch from ending.
    mPool.start([batch, index, path, type] {
        FileResult result;
        if (batch->cancelled) {
            result.cancelled = true;
        } else {
            switch (KLFileImportRequest::kindOfPath(path)) {
            case KLFileImportRequest::Kind::Image:
                result.error = importImage(path, type, result.document);
                break;
            case KLFileImportRequest::Kind::Movie:
                result.error = importMovie(path, type, result.document);
                break;
            case KLFileImportRequest::Kind::Bundle: {
                // A folder of its own for each bundle keeps bundles of the same name apart while
                // several tasks stage at once.
                const QString staged = stagingFolder() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces)
                    + u'/' + KLKelvanoConversion::convertedBundleName(QFileInfo(path).fileName());
                result.error = platform::FileUtilities::createDirectory(QFileInfo(staged).absolutePath());
                if (result.error.isNull())
                    result.error = KLFileImportRequest::stageBundle(path, staged);
                if (result.error.isNull()) {
                    platform::dispatchMainSync([&] { result.document = KLFileImporter::enterBundle(staged, batch->type); });
                    if (!result.document)
                        result.error = KLFileImportRequest::importError(QStringLiteral("the bundle has no readable summary"));
                }
                // After success only the emptied folder is left here, as enterBundle moved the
                // bundle out; after a failure this clears what was staged.
                removeFolder(QFileInfo(staged).absolutePath());
                break;
            }
            case KLFileImportRequest::Kind::Unsupported:
                result.error = KLFileImportRequest::importError(QStringLiteral("%1 is neither an image, a movie nor a document").arg(path));
                break;
            }
        }
        handOver(batch, index, std::move(result));
    });
}

// Runs on the main thread. Null when the bundle could not be moved or listed: one not yet moved is
// left for startFile to clear, one moved but not listed is removed here.
KLFileImporter::Document KLFileImporter::enterBundle(const QString &stagedPath, ImportType type)
{
    const qint32 mediaType = KLDocument::documentTypeFromFilepath(stagedPath);
    const QString folder = KLAppInfo::packageLocation() + (mediaType == kMovieMediaType ? QStringLiteral("/Videos") : QStringLiteral("/Images"));
    const QString name = organizer()->generateUniqueNameForDocumentGivenName(QFileInfo(stagedPath).fileName());
    const QString target = KLDocumentNames::bundlePathInFolder(folder, name, KLAppInfo::appExtension());
    if (target.isEmpty() || !platform::FileUtilities::createDirectory(folder).isNull()
        || !platform::FileUtilities::moveWithoutReplacing(stagedPath, target).isNull())
        return nullptr;
    // Only a file import gives the bundle a type; for other imports listBundle is passed none.
    const std::optional<qint32> documentType = type == FileImport ? std::optional<qint32>(kImportedItem) : std::nullopt;
    const Document document = organizer()->listBundle(target, documentType);
    if (!document)
        removeFolder(target);
    return document;
}

void KLFileImporter::handOver(const std::shared_ptr<Batch> &batch, qsizetype index, FileResult result)
{
    // Files done together reach the main thread together: their rows go in
    // one transaction, and the main thread keeps turning in between.
    const std::lock_guard lock(batch->mutex);
    batch->arrived.append({ index, std::move(result) });
    // One call serves all results waiting: if three files end before the main thread turns, the
    // first posts and the other two only join the list.
    if (!std::exchange(batch->handOverPosted, true))
        platform::dispatchMain([batch] { finishFiles(batch); });
}

void KLFileImporter::finishFiles(const std::shared_ptr<Batch> &batch)
{
    QList<std::pair<qsizetype, FileResult>> arrived;
    {
        const std::lock_guard lock(batch->mutex);
        arrived = std::exchange(batch->arrived, {});
        // Cleared under the same lock that takes the results, so a result added later posts a new
        // call. Cleared after unlocking, it could leave such a result stranded.
        batch->handOverPosted = false;
    }
    KLFileImporter *importer = batch->owner;
    if (!importer)
        return;
    QList<Document> entered;
    const int committed = KLDatabaseInterface::sharedDatabaseInterface().runInTransaction([&] {
        for (auto &[index, result] : arrived) {
            // A document that already has a key is not entered again; it still joins the active
            // collection below.
            if (result.document && result.document->documentKey().isEmpty()) {
                result.error = enterDocument(result.document);
                if (result.error.isNull())
                    entered.append(result.document);
            }
            if (result.error.isNull() && result.document)
                organizer()->addDocumentFromDefaultCollection(result.document->documentKey(),
                                                              KLEngine::sharedEngine().activeCollectionKey());
        }
        // Success even if a document was refused: the refusal stays in that file's result and does
        // not undo the others.
        return KLDatabaseInterface::kResultOk;
    });
    if (!isLibraryResultSuccess(committed)) {
        // None of the rows stayed: neither do their documents.
        const platform::Error refused = KLFileImportRequest::importError(QStringLiteral("the library refused the documents (%1)").arg(committed));
        for (auto &[index, result] : arrived) {
            // Only documents entered in this round are undone; the other results keep what they
            // hold.
            if (!entered.contains(result.document))
                continue;
            organizer()->deleteDocumentFromList(result.document);
            removeFolder(result.document->documentPath());
            result.error = refused;
        }
        entered.clear();
    }
    // Queued before finishIfDone is asked, so that the pending writes hold the batch open.
    for (const Document &document : std::as_const(entered))
        importer->writeSummary(batch, document);
    for (auto &[index, result] : arrived)
        finishFile(batch, index, std::move(result));
    if (batch->progress)
        batch->progress(0, double(batch->paths.size()), double(batch->finished));
    finishIfDone(batch);
}

// Sorts one result into the batch's lists. A skipped path goes into neither documents nor
// failures.
void KLFileImporter::finishFile(const std::shared_ptr<Batch> &batch, qsizetype index, FileResult result)
{
    if (result.error.isNull() && result.document) {
        batch->documents.append(result.document);
    } else if (!result.error.isNull()) {
        batch->failures.append({ batch->paths.at(index), result.error });
        qCWarning(lcImport).noquote() << "not imported:" << batch->paths.at(index) << result.error.localizedDescription();
        if (KLFileImportRequest::isDiskFull(result.error)) {
            batch->stopped = true;
            // The next files would meet the same full disk, so the tasks not yet begun are
            // skipped.
            batch->cancelled = true;
        }
    }
    if (result.cancelled)
        batch->stopped = true;
    ++batch->finished;
}

void KLFileImporter::writeSummary(const std::shared_ptr<Batch> &batch, const Document &document)
{
    // The summary with the row's key; written off the main thread, which
    // waits for no disk.
    QVariantMap summary;
    // Filled on the main thread into a map of its own, so the task does not touch the document.
    document->fillInfo(summary);
    const QString path = document->documentPath() + kSummaryPlist;
    ++batch->pendingWrites;
    mPool.start([batch, summary, path] {
        // A failed write is only logged: the document remains imported and the count of pending
        // writes still goes down.
        if (const platform::Error error = platform::PropertyList::writeFile(path, summary, platform::PropertyList::Format::Xml))
            qCWarning(lcImport).noquote() << error.localizedDescription();
        platform::dispatchMain([batch] {
            --batch->pendingWrites;
            finishIfDone(batch);
        });
    });
}

// Asked after each round of files and after each summary: with 3 of 3 paths done and 2 writes
// pending, the batch ends when the second write is back. finishBatch clears the owner, so it ends
// only once.
void KLFileImporter::finishIfDone(const std::shared_ptr<Batch> &batch)
{
    KLFileImporter *importer = batch->owner;
    if (importer && batch->finished == batch->paths.size() && batch->pendingWrites == 0)
        importer->finishBatch();
}

// Called inside the transaction of finishFiles. A refused document loses its folder, so that its
// files do not stay behind without a row.
platform::Error KLFileImporter::enterDocument(const Document &document)
{
    if (auto *movie = dynamic_cast<KLMovieDocument *>(document.get())) {
        movie->setDocumentDimension();
        movie->documentInfo().setDocumentDuration(-1.0);
    }
    document->setDocumentIsAnnotated(false);
    const int result = organizer()->addDocumentWithoutUIUpdate(document);
    if (isLibraryResultSuccess(result))
        return {};
    removeFolder(document->documentPath());
    return KLFileImportRequest::importError(QStringLiteral("the library refused the document (%1)").arg(result));
}

void KLFileImporter::finishBatch()
{
    // Taken out of the importer first, so that the completion may start the next import; the local
    // pointer keeps the batch alive meanwhile.
    const std::shared_ptr<Batch> batch = std::exchange(mBatch, {});
    batch->owner = nullptr;
    Outcome outcome;
    outcome.failures = batch->failures;
    outcome.error = outcome.failures.isEmpty() ? platform::Error() : outcome.failures.last().error;
    outcome.failureCount = outcome.failures.size();
    outcome.stopped = batch->stopped || batch->cancelled;
    outcome.documents = batch->documents;
    // A batch cancelled without a failure counts as Imported with stopped set, so a caller that
    // cares must read both. A single failure makes it Stopped or SomeFailed, even if other
    // documents came in.
    outcome.result = outcome.error.isNull() ? Imported : (outcome.stopped ? Stopped : SomeFailed);
    // Observers hear of the documents before the completion runs; a batch that made none posts
    // nothing.
    if (!outcome.documents.isEmpty()) {
        QVariantList created;
        for (const Document &document : std::as_const(outcome.documents))
            created.append(QVariant::fromValue(document));
        QVariantMap info { { kKLDocumentCreatedListKey, created }, { kKLDocumentCreationInternalSourceKey, batch->type == PasteImport } };
        if (!outcome.error.isNull()) {
            const platform::Error error = platform::Error::make(kDocumentImportErrorDomain, kDocumentImportErrorCode,
                                                                outcome.error.localizedDescription());
            info.insert(kDocumentCreationErrorKey, QVariant::fromValue(error));
        }
        platform::NotificationCenter::defaultCenter().post(kKLDocumentCreationNotification, this, info);
    }
    if (batch->completion)
        batch->completion(outcome);
}
