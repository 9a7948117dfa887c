/*
 * Loads and saves documents by key and counts their uses, dropping the content when the last use
 * is given back. beginLoad and beginSave register a request and add a use; the work then runs on a
 * queue or on the calling thread, and a report settles the state and posts a notification.
 * unloadDocument gives a use back, and a finished save does so for its own. States, counts and
 * open requests are guarded by mLock, which methods take again while already holding it, so it has
 * to be recursive.
 */
#include "shared/capturedocuments/KLDocumentSerializeService.h"

#include "KLDocumentLoadRequest.h"
#include "KLDocumentSaveRequest.h"

#include "shared/capturedocuments/KLDocument.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppServices.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OperationQueue.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcSerialize, "pixmosa.shared.capturedocuments")

void logNoKey()
{
    qCWarning(lcSerialize) << "PixmosaDebugError No Document Key";
}

// Tells the user what a load that succeeded had to change or leave out.
void showLoadNotice(const KLDocument &document)
{
    const platform::Error notice = document.loadNotice();
    if (notice.isNull())
        return;
    KLAlertRequest alert;
    alert.messageText = document.documentName();
    alert.informativeText = notice.localizedDescription();
    alert.defaultButton = QStringLiteral("OK");
    alert.asSheetOnMainWindow = true;
    KLAlertPresenter::show(alert);
}

} // namespace

std::shared_ptr<KLDocumentSerializeService> KLDocumentSerializeService::sharedService()
{
    static std::mutex creation;
    // Lookup and registration form one step under this lock, so two threads asking at once get the
    // same service.
    std::lock_guard lock(creation);
    KLAppServices &services = KLAppServices::appServices();
    if (auto existing = services.serviceForKey<KLDocumentSerializeService>(kDocumentSerializeServiceKey))
        return existing;
    auto service = std::make_shared<KLDocumentSerializeService>();
    services.registerServiceObject(service, kDocumentSerializeServiceKey);
    return service;
}

KLDocumentSerializeService::KLDocumentSerializeService() = default;

KLDocumentSerializeService::~KLDocumentSerializeService() = default;

// False for a null document as well, so callers may use the document once this returned true.
bool KLDocumentSerializeService::hasKey(const Document &document)
{
    if (document && !document->documentKey().isEmpty())
        return true;
    logNoKey();
    return false;
}

platform::OperationQueue &KLDocumentSerializeService::loadQueue()
{
    if (!mDocumentLoadQueue) {
        mDocumentLoadQueue = std::make_unique<platform::OperationQueue>(QStringLiteral("Document loads"));
        // One load at a time. Synchronous loads do not pass through this queue and may run beside
        // it.
        mDocumentLoadQueue->setMaxConcurrentOperationCount(1);
    }
    return *mDocumentLoadQueue;
}

platform::OperationQueue &KLDocumentSerializeService::saveQueue()
{
    if (!mDocumentSaveQueue) {
        mDocumentSaveQueue = std::make_unique<platform::OperationQueue>(QStringLiteral("Document saves"));
        mDocumentSaveQueue->setMaxConcurrentOperationCount(1);
    }
    return *mDocumentSaveQueue;
}

platform::OperationQueue &KLDocumentSerializeService::firstSaveQueue()
{
    // A queue of its own, without the limit of one set for the other two, so a new document's
    // first save does not wait behind the saves in saveQueue.
    if (!mFirstSaveQueue)
        mFirstSaveQueue = std::make_unique<platform::OperationQueue>(QStringLiteral("First saves"));
    return *mFirstSaveQueue;
}

bool KLDocumentSerializeService::hasUnfinishedSaves() const
{
    std::lock_guard lock(mLock);
    // A request stays listed until didFinishSaveRequest has run, so a save already on disk but not
    // yet reported still counts as unfinished.
    return !mSaveRequests.isEmpty();
}

KLDocumentSerializeService::LoadState KLDocumentSerializeService::stateForKey(const QString &key) const
{
    // The caller holds mLock. updateLoadState removes the entry of a document that is not loaded,
    // so the default entry for an unknown key has to mean kDocumentNotLoaded.
    return documentLoadStates.value(key).state;
}

// --- Loads ------------------------------------------------------------------------------------------------

bool KLDocumentSerializeService::beginLoad(const Document &document, bool *loaded,
                                           std::shared_ptr<KLDocumentLoadRequest> *request)
{
    *loaded = false;
    if (!hasKey(document))
        return false;
    const QString key = document->documentKey();
    std::lock_guard lock(mLock);
    // Counted on each call, even if the document is loaded already or the load fails later. Two
    // loads make 2; the first unload leaves 1 and keeps the content, the second reaches 0 and
    // drops it.
    ++documentLoadRequestCount[key];
    const LoadState state = stateForKey(key);
    // A failed state passes this test, so asking again after a failure starts a new load.
    if (state == kDocumentLoading || state == kDocumentLoaded) {
        *loaded = state == kDocumentLoaded;
        return false;
    }
    // Set under the same lock as the check above, so a second caller sees kDocumentLoading and
    // starts no second read.
    updateLoadState(kDocumentLoading, document);
    *request = std::make_shared<KLDocumentLoadRequest>(document);
    mLoadRequests.insert(key, *request);
    // Content already in memory needs no read and is reported as loaded at once. *loaded stays
    // false here, which is why loadDocumentSynchronously asks for the state again.
    if (document->hasContentInMemory()) {
        didPerformLoadRequest(*request);
        return false;
    }
    return true;
}

// True only if the document was loaded before the call. Otherwise the outcome arrives with
// kKLDocumentLoadNotification, also when the content was found in memory.
bool KLDocumentSerializeService::loadDocument(const Document &document)
{
    bool loaded = false;
    std::shared_ptr<KLDocumentLoadRequest> request;
    if (beginLoad(document, &loaded, &request))
        queueLoad(request);
    return loaded;
}

bool KLDocumentSerializeService::loadDocumentSynchronously(const Document &document)
{
    bool loaded = false;
    std::shared_ptr<KLDocumentLoadRequest> request;
    // A load already under way elsewhere is not waited for: the state is then kDocumentLoading,
    // the result is false, and the use has still been counted.
    if (!beginLoad(document, &loaded, &request))
        return documentLoadState(document) == kDocumentLoaded; // loaded before, or content in memory
    // The state is set here, on the calling thread, so that an unload that
    // follows finds the document loaded.
    reportLoad(request, request->performRequest());
    return documentLoadState(document) == kDocumentLoaded;
}

void KLDocumentSerializeService::queueLoad(const std::shared_ptr<KLDocumentLoadRequest> &request)
{
    // Held by the blocks, so the service outlives the operations it has queued.
    const std::shared_ptr<KLDocumentSerializeService> self = shared_from_this();
    auto operation = platform::BlockOperation::create([self, request] {
        const platform::Error error = request->performRequest();
        // A cancelled load is not reported; the completion callback clears up its content instead.
        if (request->status() == KLDocumentLoadRequest::kCancelled)
            return;
        platform::dispatchMain([self, request, error] { self->reportLoad(request, error); });
    });
    // The callback is stored in the operation, so a strong pointer in it would keep the operation
    // alive through itself.
    std::weak_ptr<platform::Operation> weakOperation = operation;
    operation->setCompletionCallback([self, request, weakOperation] {
        const std::shared_ptr<platform::Operation> finished = weakOperation.lock();
        if (!finished || !finished->isCancelled())
            return;
        // On the main thread, under the lock, so that a load started again
        // meanwhile keeps its content.
        platform::dispatchMain([self, document = request->document] { self->finishCancelledLoad(document); });
    });
    // Set before the operation is queued, so that cancelDocumentLoad can reach it as soon as it
    // may run.
    request->operation = operation;
    loadQueue().addOperation(operation);
}

void KLDocumentSerializeService::finishCancelledLoad(const Document &document)
{
    std::lock_guard lock(mLock);
    // After a cancel the state is kDocumentNotLoaded. Any other state means the document was taken
    // up again, and its content belongs to that later load.
    if (stateForKey(document->documentKey()) != kDocumentNotLoaded)
        return;
    document->endLoad();
    document->unloadDocument();
}

void KLDocumentSerializeService::reportLoad(const std::shared_ptr<KLDocumentLoadRequest> &request,
                                            const platform::Error &error)
{
    if (error)
        didErrorOccurredForLoadRequest(request, error);
    else
        didPerformLoadRequest(request);
}

void KLDocumentSerializeService::didPerformLoadRequest(const std::shared_ptr<KLDocumentLoadRequest> &request)
{
    const Document &document = request->document;
    {
        // The state changes before the notification is posted, so an observer asking for
        // documentLoadState finds the document loaded.
        std::lock_guard lock(mLock);
        const QString key = document->documentKey();
        // Compared by request and not just by key: a cancelled load that ends late must not settle
        // the load that took its place.
        if (mLoadRequests.value(key) != request)
            return; // cancelled, or replaced by a later load
        mLoadRequests.remove(key);
        request->setStatus(KLDocumentLoadRequest::kCompleted);
        updateLoadState(kDocumentLoaded, document);
    }
    platform::NotificationCenter::defaultCenter().postOnMainThread({ kKLDocumentLoadNotification, document.get(), {} });
    if (platform::isMainThread())
        showLoadNotice(*document);
    else
        platform::dispatchMain([document] { showLoadNotice(*document); });
}

// The failed load keeps its use, so the caller still has to unload the document. The error is kept
// with the state for documentLoadError until a new load starts or the document is unloaded.
void KLDocumentSerializeService::didErrorOccurredForLoadRequest(const std::shared_ptr<KLDocumentLoadRequest> &request,
                                                                const platform::Error &error)
{
    const Document &document = request->document;
    {
        std::lock_guard lock(mLock);
        const QString key = document->documentKey();
        if (mLoadRequests.value(key) != request)
            return;
        mLoadRequests.remove(key);
        request->setStatus(KLDocumentLoadRequest::kFailed);
        updateLoadState(kDocumentLoadFailed, document, error);
    }
    platform::NotificationCenter::defaultCenter().postOnMainThread(
        { kKLDocumentLoadNotification, document.get(), { { kDocumentLoadError, QVariant::fromValue(error) } } });
}

// Posts no notification, unlike the reports of a finished or failed load, and leaves the use count
// alone.
void KLDocumentSerializeService::didCancelLoadRequest(const std::shared_ptr<KLDocumentLoadRequest> &request)
{
    std::lock_guard lock(mLock);
    const QString key = request->document->documentKey();
    if (mLoadRequests.value(key) != request)
        return;
    mLoadRequests.remove(key);
    updateLoadState(kDocumentNotLoaded, request->document);
}

void KLDocumentSerializeService::unloadDocument(const Document &document)
{
    if (!hasKey(document))
        return;
    const QString key = document->documentKey();
    std::lock_guard lock(mLock);
    const LoadState state = stateForKey(key);
    // Without a load there is nothing to give back, and the count is left as it is.
    if (state == kDocumentNotLoaded)
        return;
    qint64 &uses = documentLoadRequestCount[key];
    // Stops at 0. A document marked loaded by saveOnCreation may have no use at all, and unloading
    // it still drops its content.
    if (uses > 0)
        --uses;
    if (uses > 0)
        return;
    // The last use went while the load was still running, so that load is cancelled. A failed load
    // takes the other branch, which also forgets its error.
    if (state == kDocumentLoading) {
        cancelDocumentLoad(document);
    } else {
        document->unloadDocument();
        updateLoadState(kDocumentNotLoaded, document);
    }
}

void KLDocumentSerializeService::cancelDocumentLoad(const Document &document)
{
    if (!hasKey(document))
        return;
    std::lock_guard lock(mLock);
    const std::shared_ptr<KLDocumentLoadRequest> request = mLoadRequests.value(document->documentKey());
    if (!request)
        return;
    // Both marks are needed: the cancelled operation makes the completion callback clear the
    // content, and the cancelled request keeps the load block from reporting. A synchronous load
    // has no operation, so only the request is marked.
    if (const std::shared_ptr<platform::Operation> operation = request->operation.lock())
        operation->cancel();
    request->cancelRequest();
    didCancelLoadRequest(request);
}

// --- Saves ---------------------------------------------------------------------------------------------------

std::shared_ptr<KLDocumentSaveRequest> KLDocumentSerializeService::beginSave(const Document &document)
{
    const QString key = document->documentKey();
    std::lock_guard lock(mLock);
    // Only a loaded document is saved; one that is loading, failed or unloaded is refused.
    if (stateForKey(key) != kDocumentLoaded)
        return nullptr;
    // The save holds a use of its own. With count 1 a save makes 2; if the document is unloaded
    // during the write, 1 is left and the content stays until the save is reported.
    ++documentLoadRequestCount[key];
    auto request = std::make_shared<KLDocumentSaveRequest>(document, nullptr);
    mSaveRequests[key].append(request);
    return request;
}

void KLDocumentSerializeService::runSave(platform::OperationQueue &queue,
                                         const std::shared_ptr<KLDocumentSaveRequest> &request)
{
    const std::shared_ptr<KLDocumentSerializeService> self = shared_from_this();
    // The write runs on the queue, but its report goes to the main thread, where the written
    // handler is called.
    queue.addOperation([self, request] {
        const bool saved = request->performRequest();
        platform::dispatchMain([self, request, saved] { self->didFinishSaveRequest(request, saved); });
    });
}

void KLDocumentSerializeService::saveDocument(const Document &document)
{
    queueSave(document, false);
}

void KLDocumentSerializeService::saveOnCreation(const Document &document, WrittenHandler written)
{
    // A new document was never read, so it is marked loaded here; beginSave would refuse it
    // otherwise. This adds no use: the save takes the count from 0 to 1 and back, and its end
    // drops the content unless somebody else has counted a use meanwhile.
    if (hasKey(document))
        updateLoadState(kDocumentLoaded, document);
    saveCreatedDocument(document, std::move(written));
}

// Does not mark the document loaded, so unlike saveOnCreation it needs that state to be set
// already.
void KLDocumentSerializeService::saveCreatedDocument(const Document &document, WrittenHandler written)
{
    queueSave(document, true, std::move(written));
}

void KLDocumentSerializeService::queueSave(const Document &document, bool firstSave, WrittenHandler written)
{
    // Calls the handler at once on the calling thread, not later on the main thread as for a
    // finished save. It must not be used after the handler has been moved into the request.
    const auto refuse = [&written] {
        if (written)
            written(platform::Error(kKLDocumentLoadErrorDomain, kKLDocumentLoadForbiddenErrorCode));
    };
    if (!hasKey(document))
        return refuse();
    const std::shared_ptr<KLDocumentSaveRequest> request = beginSave(document);
    if (!request)
        return refuse();
    request->written = std::move(written);
    // Taken on the calling thread: the one that edits the document, or any
    // for a new document, which is nobody's to edit yet.
    request->job = document->prepareSave();
    // The two queues are created on first use, and this lock keeps two threads from creating one
    // twice.
    std::lock_guard lock(mLock);
    runSave(firstSave ? firstSaveQueue() : saveQueue(), request);
}

// Writes on the calling thread without waiting for the saves queued earlier. False without a key
// or unless the document is loaded; no notification is posted in these cases.
bool KLDocumentSerializeService::saveDocumentSynchronously(const Document &document)
{
    if (!hasKey(document))
        return false;
    const std::shared_ptr<KLDocumentSaveRequest> request = beginSave(document);
    if (!request)
        return false;
    // The main thread must not wait for the thread that saves here.
    platform::dispatchMainSync([&] { request->job = document->prepareSave(); });
    const bool saved = request->performRequest();
    // The report gives back the save's use, which may drop the content: on
    // the main thread, where the content lives.
    if (platform::isMainThread()) {
        didFinishSaveRequest(request, saved);
    } else {
        // Off the main thread the result is returned before the report has run, so
        // hasUnfinishedSaves can still be true just after this call.
        const std::shared_ptr<KLDocumentSerializeService> self = shared_from_this();
        platform::dispatchMain([self, request, saved] { self->didFinishSaveRequest(request, saved); });
    }
    return saved;
}

void KLDocumentSerializeService::didFinishSaveRequest(const std::shared_ptr<KLDocumentSaveRequest> &request,
                                                      bool saved)
{
    const Document &document = request->document;
    QVariantMap userInfo { { kDocumentSaveStateKey, saved } };
    if (!saved && request->job && request->job->error)
        userInfo.insert(kDocumentSaveErrorKey, QVariant::fromValue(request->job->error));
    {
        std::lock_guard lock(mLock);
        // Gives back the use taken by beginSave; if it was the last one, the content is dropped
        // here.
        unloadDocument(document);
        const QString key = document->documentKey();
        QList<std::shared_ptr<KLDocumentSaveRequest>> &requests = mSaveRequests[key];
        requests.removeOne(request);
        // An empty list would make hasUnfinishedSaves answer true, as it only asks whether the map
        // has entries.
        if (requests.isEmpty())
            mSaveRequests.remove(key);
    }
    platform::NotificationCenter::defaultCenter().postOnMainThread({ kDocumentSaveNotification, document.get(), userInfo });
    if (request->written) {
        // The null error after a written save, else the job's own error. A save that failed
        // without recording one is reported with the forbidden code, so the handler never takes it
        // for written.
        const platform::Error error = saved ? platform::Error()
            : request->job && request->job->error
            ? request->job->error
            : platform::Error(kKLDocumentLoadErrorDomain, kKLDocumentLoadForbiddenErrorCode);
        request->written(error);
    }
}

// --- States and uses -----------------------------------------------------------------------------------------

KLDocumentSerializeService::LoadState KLDocumentSerializeService::documentLoadState(const Document &document) const
{
    // Tested without hasKey, so asking for the state of a document without a key logs nothing.
    if (!document || document->documentKey().isEmpty())
        return kDocumentWithoutKey;
    std::lock_guard lock(mLock);
    return stateForKey(document->documentKey());
}

platform::Error KLDocumentSerializeService::documentLoadError(const Document &document) const
{
    if (!document || document->documentKey().isEmpty())
        return platform::Error(kKLDocumentLoadErrorDomain, kKLDocumentLoadForbiddenErrorCode);
    std::lock_guard lock(mLock);
    // The null error unless the last load failed, as updateLoadState stores an error with no other
    // state.
    return documentLoadStates.value(document->documentKey()).error;
}

qint64 KLDocumentSerializeService::loadRequestCountForDocument(const Document &document) const
{
    if (!document || document->documentKey().isEmpty())
        return 0;
    std::lock_guard lock(mLock);
    return documentLoadRequestCount.value(document->documentKey());
}

// Adds a use without starting a load or changing the state, for content that is already there.
void KLDocumentSerializeService::incrementLoadRequestCountForDocument(const Document &document)
{
    if (!hasKey(document))
        return;
    std::lock_guard lock(mLock);
    ++documentLoadRequestCount[document->documentKey()];
}

// Only counts: even at 0 the content and the state stay, where unloadDocument would drop both.
void KLDocumentSerializeService::decrementLoadRequestCountForDocument(const Document &document)
{
    if (!hasKey(document))
        return;
    std::lock_guard lock(mLock);
    qint64 &uses = documentLoadRequestCount[document->documentKey()];
    if (uses > 0)
        --uses;
}

void KLDocumentSerializeService::updateLoadState(LoadState state, const Document &document,
                                                 const platform::Error &error)
{
    if (!hasKey(document))
        return;
    std::lock_guard lock(mLock);
    // Removing the entry also clears the error of an earlier failed load.
    if (state == kDocumentNotLoaded)
        documentLoadStates.remove(document->documentKey());
    else
        documentLoadStates.insert(document->documentKey(),
                                  { state, state == kDocumentLoadFailed ? error : platform::Error() });
}
