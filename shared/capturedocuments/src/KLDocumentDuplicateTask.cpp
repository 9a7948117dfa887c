/*
 * Duplicates a list of documents in the background while showing progress, then files the copies
 * in a collection and announces them. The main thread starts the task, a queue makes the copies
 * one after another, and each result is handed back to the main thread before the next copy
 * begins. The results and the counter are therefore changed on the main thread only. The last
 * report triggers complete(), and announce() follows shortly after. The task has to be owned by a
 * shared_ptr, since its closures keep it alive through shared_from_this().
 */
#include "shared/capturedocuments/KLDocumentDuplicateTask.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDuplicateDocumentRequest.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/database/KLDatabaseInterface.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/OperationQueue.h"

#include <chrono>

namespace {

platform::OperationQueue &duplicateQueue()
{
    // One queue shared by the tasks of this kind, created on first use.
    static platform::OperationQueue queue(QStringLiteral("Document tasks"));
    return queue;
}

} // namespace

KLDocumentDuplicateTask::KLDocumentDuplicateTask(QStringList inputDocumentKeys, ProgressSheetFactory makeSheet,
                                                 CompletionHandler completionHandler)
    : mInputDocumentKeys(std::move(inputDocumentKeys)), mMakeSheet(std::move(makeSheet)), mCompletionHandler(std::move(completionHandler))
{
}

void KLDocumentDuplicateTask::executeTask()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    // Clears the results of an earlier run, so the same task can be executed again once it has
    // finished.
    mCompletionCount = 0;
    mCompletedDocumentKeys.clear();
    mError = {};
    if (mMakeSheet)
        mProgressController = mMakeSheet();
    if (mProgressController) {
        mProgressController->setProgressType(kCopyingProgressType);
        mProgressController->setMinValue(0);
        mProgressController->setMaxValue(double(mInputDocumentKeys.size()));
        mProgressController->setCurrentValue(mProgressController->minValue());
        mProgressController->beginProgressSheet();
    }
    // With no keys the loop would report nothing and complete() would never be reached, so it is
    // called directly.
    if (mInputDocumentKeys.isEmpty()) {
        complete();
        return;
    }
    duplicateQueue().addOperation([self = shared_from_this()] { self->duplicateInputDocuments(); });
}

void KLDocumentDuplicateTask::duplicateInputDocuments()
{
    for (const QString &key : std::as_const(mInputDocumentKeys)) {
        KLDuplicateDocumentRequest request(key);
        const platform::Result<QString> duplicate = request.performRequest();
        // Waiting here lets the lambda use the locals by reference and keeps the reports in the
        // order of the input keys.
        platform::dispatchMainSync([&] {
            if (duplicate)
                didPerform(*duplicate);
            else
                didErrorOccurred(duplicate.error());
        });
    }
}

void KLDocumentDuplicateTask::didPerform(const QString &key)
{
    mCompletedDocumentKeys.append(key);
    didReport();
}

void KLDocumentDuplicateTask::didErrorOccurred(const platform::Error &error)
{
    // Keeps the first error only; later failures still count as reports but don't replace it.
    if (mError.isNull())
        mError = error;
    didReport();
}

void KLDocumentDuplicateTask::didReport()
{
    ++mCompletionCount;
    if (mProgressController)
        mProgressController->setCurrentValue(double(mCompletionCount));
    // Successes and failures both count. With three keys of which one fails, the third report
    // completes the task with two keys and one error.
    if (mCompletionCount == mInputDocumentKeys.size())
        complete();
}

void KLDocumentDuplicateTask::complete()
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    // Read when the copying is over, so the copies go to the collection that is active now, not
    // the one that was active at the start.
    const QString collection = KLEngine::sharedEngine().activeCollectionKey();
    if (organizer && !mCompletedDocumentKeys.isEmpty()) {
        const qint64 type = organizer->collectionTypeForKey(collection);
        // For a child collection the copies are added to its parent. A user collection takes them
        // itself, and for other types nothing is added here.
        if (type == kChildCollectionType) {
            KLDatabaseInterface::sharedDatabaseInterface().addDocumentKeys(
                mCompletedDocumentKeys, organizer->parentCollectionKeyForCollectionKey(collection));
        } else if (type == kUserCollectionType) {
            for (const QString &key : std::as_const(mCompletedDocumentKeys))
                organizer->addDocumentFromDefaultCollection(key, collection);
        }
    }
    if (mProgressController)
        mProgressController->endProgressSheet();
    // The closure holds the task for the delay, even if its creator has let it go.
    platform::dispatchAfter(std::chrono::milliseconds(100), [self = shared_from_this()] { self->announce(); });
}

void KLDocumentDuplicateTask::announce()
{
    // The handler runs before the notification and the alert, and receives the finished keys
    // together with the first error, so partial success is visible to it.
    if (mCompletionHandler)
        mCompletionHandler(mCompletedDocumentKeys, mError);
    QVariantList documents;
    if (KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer()) {
        for (const QString &key : std::as_const(mCompletedDocumentKeys)) {
            // A key the organizer doesn't find is left out, so this list can be shorter than the
            // list of keys. The notification is posted even if it is empty.
            if (const std::shared_ptr<KLDocument> document = organizer->documentForKey(key))
                documents.append(QVariant::fromValue(document));
        }
    }
    platform::NotificationCenter::defaultCenter().post(kKLDocumentCreationNotification, this,
                                                       { { kKLDocumentCreatedListKey, documents }, { kKLDocumentCreationInternalSourceKey, true } });
    if (mError.isNull())
        return;
    KLAlertRequest alert;
    alert.defaultButton = QStringLiteral("OK");
    // A full disk takes precedence over the error's own description; the general message is the
    // last resort.
    if (mError.code() == kQFDiskFullErrorCode)
        alert.informativeText = QStringLiteral("DiskFullErrorMessage");
    else if (mError.userInfo().contains(platform::kLocalizedDescriptionKey))
        alert.informativeText = mError.localizedDescription();
    else
        alert.informativeText = QStringLiteral("Document Duplicate Error Message");
    alert.asSheetOnMainWindow = true;
    KLAlertPresenter::show(alert);
}
