/*
 * Exports a list of library documents to files: each key becomes one request, the requests go into
 * one batch, and the batch runs on the task's own queue. The batch reports back through the
 * delegate methods, which sort the outcome into success or failure and hand it to the completion
 * handler. Movies go to a private temporary folder that the task owns, and images go there too
 * unless a destination folder is set. The files in that folder live only as long as its owner, so
 * a caller that needs them longer has to take the folder over. The task must be held by a
 * shared_ptr before it is executed, since the run calls shared_from_this.
 */
#include "app/export/KLDocumentExportTask.h"

#include "KLExportAreaLog.h"

#include "QFRequest/QFBatchRequest.h"
#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestOperation.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"
#include "shared/defaults/KLPreferenceUtility.h"
#include "shared/export/KLExportErrors.h"
#include "shared/export/KLExportFileNames.h"
#include "shared/export/KLExportRequest.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/OperationQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString kTemporaryFolderPrefix = QStringLiteral("KelvanoCopiedFiles1");

// The error a batch's callback carries: that of the last failed child, else its own.
platform::Error lastError(const std::shared_ptr<QFRequestCallback> &callback)
{
    if (!callback)
        return {};
    // Each entry is a map with the error under kErrorDetails. An entry without that key gives a
    // default-constructed error, not the callback's own one.
    if (callback->errorList && !callback->errorList->isEmpty())
        return callback->errorList->last().toMap().value(kErrorDetails).value<platform::Error>();
    return callback->error;
}

// Takes the part after the last dot of the movie's own name, so "clip.mp4" gives "mp4". A name
// without a suffix, or a document that is not a KLMovieDocument, gives "mov".
QString movieExtension(const KLDocument &document)
{
    const auto *movie = dynamic_cast<const KLMovieDocument *>(&document);
    const QString extension = movie ? QFileInfo(movie->movieName()).suffix() : QString();
    return extension.isEmpty() ? QStringLiteral("mov") : extension;
}

} // namespace

KLDocumentExportTask::KLDocumentExportTask(QStringList documentKeys)
    : QFRequestDelegate(kPerformReport | kErrorReport | kCancelReport | kProgressReport), mDocumentKeys(std::move(documentKeys)), mExportQueue(std::make_unique<platform::OperationQueue>(QStringLiteral("Document export")))
{
    // releaseQueueWhenIdle relies on this limit of one: with more, its last operation could run
    // beside an export that has not ended.
    mExportQueue->setMaxConcurrentOperationCount(1);
}

KLDocumentExportTask::~KLDocumentExportTask()
{
    if (mExportRequestBatch)
        mExportRequestBatch->cancelRequest();
    // A running export waits for the main thread at times (pictures are drawn
    // there), so the main thread must not wait for it here: the queue goes,
    // on the main thread, once the cancelled run has ended.
    if (mExportQueue->operationCount() > 0 && QCoreApplication::instance())
        releaseQueueWhenIdle(std::move(mExportQueue));
}

void KLDocumentExportTask::releaseQueueWhenIdle(std::unique_ptr<platform::OperationQueue> queue)
{
    // The reference is taken first because the move below leaves the unique_ptr empty. The queue
    // is then owned by an operation inside itself, which passes it on to the main thread;
    // otherwise its destructor would run on its own worker.
    platform::OperationQueue &running = *queue;
    // The queue runs one operation at a time, so this one comes after the run.
    running.addOperation([held = std::shared_ptr<platform::OperationQueue>(std::move(queue))]() mutable {
        platform::dispatchMain([last = std::move(held)] {});
    });
}

// Path of the folder made last, or an empty string when none was made or all were removed or
// taken.
QString KLDocumentExportTask::temporaryFolderPath() const
{
    return mTemporaryFolders.empty() ? QString() : mTemporaryFolders.back()->path();
}

// Destroying a QTemporaryDir deletes the folder with its contents, so exported files still lying
// there are gone after this call.
void KLDocumentExportTask::removeTemporaryFiles()
{
    mTemporaryFolders.clear();
}

// Hands the newest folder to the caller, who from then on decides when its files are deleted.
// Older folders stay with the task, and null means there is none left.
std::unique_ptr<QTemporaryDir> KLDocumentExportTask::takeTemporaryFolder()
{
    if (mTemporaryFolders.empty())
        return nullptr;
    std::unique_ptr<QTemporaryDir> folder = std::move(mTemporaryFolders.back());
    mTemporaryFolders.pop_back();
    return folder;
}

platform::Result<QString> KLDocumentExportTask::getDirectoryPath()
{
    // QTemporaryDir does not create missing parent folders, so the parent has to exist before the
    // template path is used.
    const QString parent = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Exports");
    if (platform::Error error = platform::FileUtilities::createDirectory(parent))
        return error;
    // Made new, readable by the user alone.
    auto folder = std::make_unique<QTemporaryDir>(parent + u'/' + kTemporaryFolderPrefix + QStringLiteral("-XXXXXX"));
    if (!folder->isValid())
        return platform::Error(platform::kFileErrorDomain, platform::FileUtilities::TemporaryItemError,
                               { { platform::kLocalizedDescriptionKey,
                                   QStringLiteral("No folder for the exported files could be made: %1").arg(folder->errorString()) } });
    // The path is read before the move, after which the local pointer is null. The list keeps the
    // folder on disk once this method returns.
    const QString path = folder->path();
    mTemporaryFolders.push_back(std::move(folder));
    return path;
}

bool KLDocumentExportTask::isDocumentLoaded(const Document &document)
{
    return KLDocumentSerializeService::sharedService()->documentLoadState(document) == KLDocumentSerializeService::kDocumentLoaded;
}

// --- The run ------------------------------------------------------------------------------------------------

void KLDocumentExportTask::executeAction()
{
    const std::shared_ptr<KLDocumentExportTask> self = shared_from_this();
    if (mDocumentKeys.isEmpty()) {
        documentExportCompletedWithFilePaths({}, {}, kImageMediaType, {});
        return;
    }
    if (platform::Error error = performRequest())
        platform::dispatchMain([self, error] { self->finishWithFailure(error); });
}

void KLDocumentExportTask::cancelExecution()
{
    if (mExportRequestBatch)
        mExportRequestBatch->cancelRequest();
}

// Builds the batch and queues it; the returned error covers only the setup, as export errors
// arrive later through the delegate methods. Keys without a document are logged and skipped, so
// the run fails here only if no private folder can be made or no key is left.
platform::Error KLDocumentExportTask::performRequest()
{
    const QString extension = KLPreferenceUtility::getFileExtensionForType(mExportFileFormat);
    const QString type = KLPreferenceUtility::getFileFormatForType(mExportFileFormat);
    const platform::Result<QString> privateFolder = getDirectoryPath();
    if (!privateFolder)
        return privateFolder.error();
    auto batch = std::make_shared<QFBatchRequest>();
    batch->setShowProgress(true);
    batch->setDelegate(shared_from_this());
    QVariantList children;
    QHash<QString, QSet<QString>> claimed;
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    for (const QString &key : mDocumentKeys) {
        const Document document = organizer ? organizer->documentForKey(key) : nullptr;
        if (!document) {
            qCInfo(lcExportArea) << "The document" << key << "is not in the library; it is not exported";
            continue;
        }
        // A loaded document can hold changes that are not on disk yet, so it is saved before its
        // request is made.
        if (isDocumentLoaded(document) && !document->documentSaveState())
            KLDocumentSerializeService::sharedService()->saveDocumentSynchronously(document);
        const bool movie = document->documentMediaType() != kImageMediaType;
        // The chosen folder and file name apply to images only. With a destination folder set, an
        // image goes there while a movie in the same run still lands in the private folder under
        // its document name.
        const QString folder = movie || mDestinationFolder.isEmpty() ? *privateFolder : mDestinationFolder;
        const QString base = movie || mDestinationFileName.isEmpty() ? document->documentName() : mDestinationFileName;
        const QString fileExtension = movie ? movieExtension(*document) : extension;
        // Replacing an existing file needs both a chosen folder and a chosen name. In all other
        // cases the name is made unique and the request is told to keep what exists.
        const bool chosen = !movie && mReplacesChosenFile && !mDestinationFileName.isEmpty() && !mDestinationFolder.isEmpty();
        const QString name = chosen ? KLExportFileNames::safeFileName(base) + u'.' + fileExtension
                                    : KLExportFileNames::uniqueFileName(folder, base, fileExtension, claimed.value(folder));
        // No file is written while this loop runs, so the disk alone can't reveal a clash. For two
        // images called "Shot" exported as png, the second call is given the first one's name as
        // already claimed.
        claimed[folder].insert(name);
        auto request = std::make_shared<KLExportRequest>(document, QDir(folder).filePath(name), movie ? QString() : type);
        request->setInvokeCompletionInMainThread(false);
        request->setShowProgress(true);
        request->setShouldExportKelvanoDocument(shouldExportKelvanoDocument());
        request->setTemporaryFolder(*privateFolder);
        request->setShouldExportNonEditedVideo(mShouldExportNonEditedVideo);
        request->setExisting(chosen ? KLExportDestination::Existing::Replace : KLExportDestination::Existing::Keep);
        request->setDelegate(batch->asDelegate());
        children.append(QVariant::fromValue(std::static_pointer_cast<QFRequestProtocol>(request)));
    }
    if (children.isEmpty())
        return KLExportErrors::invalidRequest(QStringLiteral("the documents are no longer in the library"));
    batch->setRequestInfo({ { kRequestObjects, children } });
    // Stored before the batch is queued, so that cancelExecution can reach it as soon as it may
    // run.
    mExportRequestBatch = batch;
    mExportQueue->addOperation(std::make_shared<QFRequestOperation>(batch));
    return {};
}

// --- The batch's reports (main thread) --------------------------------------------------------------------

void KLDocumentExportTask::didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                                              const std::shared_ptr<QFRequestProtocol> &)
{
    finishWithSuccessList(callback, lastError(callback));
}

// One exported file is enough for the run to count as a success: if two of three documents worked,
// the handler gets true, two paths and the last error. Only an empty success list becomes a
// failure.
void KLDocumentExportTask::didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                                            const std::shared_ptr<QFRequestProtocol> &)
{
    if (callback && callback->success_List && !callback->success_List->isEmpty())
        finishWithSuccessList(callback, lastError(callback));
    else
        finishWithFailure(lastError(callback));
}

// Files finished before the cancel are still delivered as a success. The cancelled error is
// reported only when there are none.
void KLDocumentExportTask::didCancel(const std::shared_ptr<QFRequestCallback> &callback,
                                     const std::shared_ptr<QFRequestProtocol> &)
{
    if (callback && callback->success_List && !callback->success_List->isEmpty())
        finishWithSuccessList(callback, lastError(callback));
    else
        finishWithFailure(KLExportErrors::cancelled());
}

void KLDocumentExportTask::didCompleteProgress(double progress, const std::shared_ptr<QFRequestProtocol> &)
{
    if (mProgressHandler)
        mProgressHandler(progress);
}

// Turns the batch's result maps into a list of paths and a list of information maps, in the same
// order. A null callback or a missing success list gives two empty lists.
void KLDocumentExportTask::finishWithSuccessList(const std::shared_ptr<QFRequestCallback> &callback,
                                                 const platform::Error &error)
{
    QStringList paths;
    QList<QVariantMap> information;
    qint32 mediaType = kImageMediaType;
    for (const QVariant &entry : callback ? callback->success_List.value_or(QVariantList()) : QVariantList()) {
        const QVariantMap result = entry.toMap();
        const auto document = result.value(kExportSourceDocument).value<std::shared_ptr<KLDocument>>();
        paths.append(result.value(kExportedFileURL).toString());
        QVariantMap info { { kDocumentMediaTypeInfoKey, document ? qint64(document->documentMediaType()) : qint64(kImageMediaType) },
                           { kExportSourceDocument, QVariant::fromValue(document) } };
        if (result.contains(kExportedKelvanoDocumentURL))
            info.insert(kDocumentPathInfoKey, result.value(kExportedKelvanoDocumentURL));
        information.append(info);
        if (document && document->documentMediaType() == kMovieMediaType)
            mediaType = kMovieMediaType;
    }
    documentExportCompletedWithFilePaths(paths, information, mediaType, error);
}

void KLDocumentExportTask::documentExportCompletedWithFilePaths(const QStringList &filePaths,
                                                                const QList<QVariantMap> &documentInfo, qint32,
                                                                const platform::Error &error)
{
    // The handler may drop the last outside reference to the task, so self holds it until this
    // method ends.
    const std::shared_ptr<KLDocumentExportTask> self = shared_from_this();
    // Taking the handler out of the member means that a second report finds none and is not
    // delivered. The run is also ended before the call, so a run started from within the handler
    // keeps its new batch.
    CompletionHandler handler = std::exchange(mCompletionHandler, nullptr);
    endRun();
    if (!handler)
        return;
    QStringList keys;
    // Documents that are null or have an empty key are left out, so keys can be shorter than
    // filePaths and the two must not be matched by index.
    for (const QVariantMap &info : documentInfo) {
        if (const auto document = info.value(kExportSourceDocument).value<std::shared_ptr<KLDocument>>(); document && !document->documentKey().isEmpty())
            keys.append(document->documentKey());
    }
    handler(true, filePaths, keys, error);
}

// Delivers false with empty lists, with the same order of steps as on success: hold the task, take
// the handler, end the run, call.
void KLDocumentExportTask::finishWithFailure(const platform::Error &error)
{
    const std::shared_ptr<KLDocumentExportTask> self = shared_from_this();
    CompletionHandler handler = std::exchange(mCompletionHandler, nullptr);
    endRun();
    if (handler)
        handler(false, {}, {}, error);
}

// Drops only the batch. The temporary folders stay, because the handler is given paths that may
// lie in them.
void KLDocumentExportTask::endRun()
{
    mExportRequestBatch.reset();
}
