/*
 * Runs a list of movie export requests as one batch on a queue of its own, shows a progress sheet
 * that can cancel it, and reports the paths written. handleExportWithCompletionHandler starts the
 * batch, which answers through the delegate methods. Completion, error and cancel each close the
 * sheet and end in finish, the latter two after showing a failure if there is one. The requests
 * must be set before the start, and the object must be held by a shared_ptr, since it gives itself
 * out as delegate.
 */
#include "app/export/KLVideoExportAction.h"

#include "KLExportStrings.h"

#include "app/export/KLDocumentExportAction.h"
#include "app/export/KLDocumentExportTask.h"
#include "app/ui/KLProgressUIController.h"

#include "QFRequest/QFBatchRequest.h"
#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestOperation.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/export/KLExportErrors.h"
#include "shared/export/KLExportRequest.h"

#include "platform/foundation/OperationQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The first failure the batch collected.
platform::Error firstError(const std::shared_ptr<QFRequestCallback> &callback)
{
    // The batch's own error comes before those collected in its list. Without a callback or a
    // failure the result is an empty error, which tests false.
    if (!callback)
        return {};
    if (callback->error)
        return callback->error;
    // Each entry is a map with the error under kErrorDetails; the first entry is the one shown to
    // the user.
    if (callback->errorList && !callback->errorList->isEmpty())
        return callback->errorList->first().toMap().value(kErrorDetails).value<platform::Error>();
    return {};
}

bool hasFailures(const std::shared_ptr<QFRequestCallback> &callback)
{
    return callback && (callback->error || (callback->errorList && !callback->errorList->isEmpty()));
}

// The folder four levels above the path: a movie's import folder inside the
// library's package is <package>/Videos/<movie>.pixmosa/Import/<file>.
QString fourLevelsUp(const QString &path)
{
    QString folder = QFileInfo(path).absoluteFilePath();
    // For /L/Videos/A.pixmosa/Import/a.mov the steps give Import, A.pixmosa, Videos and then /L. A
    // path with fewer levels stops at the root.
    for (int level = 0; level < 4; ++level)
        folder = QFileInfo(folder).absolutePath();
    return QDir::cleanPath(folder);
}

} // namespace

KLVideoExportAction::KLVideoExportAction(QWidget *window)
    : QFRequestDelegate(kPerformReport | kErrorReport | kCancelReport | kProgressReport), mWindow(window)
{
}

KLVideoExportAction::~KLVideoExportAction()
{
    // Asks the batch to stop before the queue is dealt with, so that the remaining work is short.
    cancelExecution();
    // A queue that still holds operations is handed over to be released once idle, instead of
    // being destroyed here with work in it. Without an application object this is not done, and
    // the queue goes with the other members.
    if (mExportQueue && mExportQueue->operationCount() > 0 && QCoreApplication::instance())
        KLDocumentExportTask::releaseQueueWhenIdle(std::move(mExportQueue));
}

QWidget *KLVideoExportAction::window() const
{
    return mWindow ? mWindow.data() : KLDocumentExportAction::appWindow();
}

void KLVideoExportAction::handleExportWithCompletionHandler(CompletionHandler completion)
{
    // Stored before the start, because finish takes it from the member when the batch ends.
    mCompletionHandler = std::move(completion);
    performRequest();
}

void KLVideoExportAction::cancelExecution()
{
    // Only a request: the end comes through the batch's report. After finish has dropped the
    // batch, or before one exists, the call does nothing.
    if (mExportRequestBatch)
        mExportRequestBatch->cancelRequest();
}

int KLVideoExportAction::progressType() const
{
    if (mExportRequests.isEmpty())
        return kExportingProgressType;
    const QString package = QDir::cleanPath(KLAppInfo::packageLocation());
    // The first request decides for the whole batch. An export that lands in an import folder of
    // the library's package is shown as adding to the project. Both paths are cleaned so that they
    // compare as plain text.
    return fourLevelsUp(mExportRequests.first()->exportedFilePath()) == package ? kAddingToProjectProgressType
                                                                                : kExportingProgressType;
}

void KLVideoExportAction::performRequest()
{
    mExportQueue = std::make_unique<platform::OperationQueue>(QStringLiteral("Movie export"));
    // The sheet is up before the batch is queued, so the first progress report already has
    // somewhere to go.
    beginProgressSheet();
    auto batch = std::make_shared<QFBatchRequest>();
    batch->setShowProgress(true);
    batch->setDelegate(shared_from_this());
    QVariantList children;
    for (const std::shared_ptr<KLExportRequest> &request : mExportRequests) {
        // The single movies report to the batch and not to this object, so their completion need
        // not pass through the main thread; the batch gathers the results.
        request->setInvokeCompletionInMainThread(false);
        request->setShowProgress(true);
        request->setShouldExportKelvanoDocument(false);
        request->setDelegate(batch->asDelegate());
        // Cast to the base pointer first, because a QVariant keeps the exact type it is given and
        // is read back by that type.
        children.append(QVariant::fromValue(std::static_pointer_cast<QFRequestProtocol>(request)));
    }
    batch->setRequestInfo({ { kRequestObjects, children } });
    mExportRequestBatch = batch;
    // Nothing is exported before this line; the delegate and the children must be complete by now.
    mExportQueue->addOperation(std::make_shared<QFRequestOperation>(batch));
}

void KLVideoExportAction::beginProgressSheet()
{
    mProgressUIController = std::make_shared<KLProgressUIController>();
    mProgressUIController->setCancellable(true);
    mProgressUIController->setProgressType(progressType());
    mProgressUIController->setMinValue(0);
    // One unit for each movie, which didCompleteProgress relies on when it scales.
    mProgressUIController->setMaxValue(double(mExportRequests.size()));
    mProgressUIController->setCurrentValue(0);
    // A strong pointer in the sheet's callback would make a ring, since this object owns the
    // sheet's controller.
    const std::weak_ptr<KLVideoExportAction> weak = weak_from_this();
    mProgressUIController->beginProgressSheetModalForWindow(window(), [weak](bool cancelled) {
        if (const std::shared_ptr<KLVideoExportAction> self = weak.lock(); self && cancelled)
            self->cancelExecution();
    });
}

void KLVideoExportAction::endProgressSheet()
{
    // The sheet may already be closed, for instance by its own Cancel button. Dropping the
    // controller afterwards makes late progress reports harmless.
    if (mProgressUIController && mProgressUIController->isSheetShown())
        mProgressUIController->endProgressSheet();
    mProgressUIController.reset();
}

// --- The batch's reports (main thread) --------------------------------------------------------------------

void KLVideoExportAction::didCompleteProgress(double progress, const std::shared_ptr<QFRequestProtocol> &)
{
    // The local copy keeps the controller alive through the call. With 3 movies a progress of 0.5
    // puts the bar at 1.5.
    if (const std::shared_ptr<KLProgressUIController> sheet = mProgressUIController)
        sheet->setCurrentValue(progress * double(mExportRequests.size()));
}

void KLVideoExportAction::didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                                             const std::shared_ptr<QFRequestProtocol> &)
{
    endProgressSheet();
    finish(callback);
}

void KLVideoExportAction::didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                                           const std::shared_ptr<QFRequestProtocol> &)
{
    endProgressSheet();
    // The captured pointer keeps this object alive while the alert waits for an answer, in case
    // the owner lets go of it meanwhile.
    showFailure(firstError(callback), [self = shared_from_this(), callback] { self->finish(callback); });
}

void KLVideoExportAction::didCancel(const std::shared_ptr<QFRequestCallback> &callback,
                                    const std::shared_ptr<QFRequestProtocol> &)
{
    // Closed before any alert, as in the other two endings.
    endProgressSheet();
    // A movie that failed before the cancel is told all the same.
    if (hasFailures(callback))
        showFailure(firstError(callback), [self = shared_from_this(), callback] { self->finish(callback); });
    else
        finish(callback);
}

void KLVideoExportAction::showFailure(const platform::Error &error, std::function<void()> then)
{
    QString text;
    // A missing source gets a fixed text, a full disk a fixed text followed by the error's own,
    // and any other error just its own.
    if (error.domain() == kKLDocumentExportErrorDomain && error.code() == kKLDocumentExportMissingClipSourceErrorCode)
        text = exportString(QStringLiteral("Media missing message"));
    else if (KLExportErrors::isDiskFull(error))
        text = exportString(QStringLiteral("DiskFullErrorMessage")) + QStringLiteral("\n\n") + error.localizedDescription();
    else
        text = error.localizedDescription();
    // There is one button, so the answer is not used; the wait matters, because the completion
    // must follow the alert.
    KLAlertPresenter::ask({ exportString(QStringLiteral("ExportVideoErrorTitle")), text, exportString(QStringLiteral("OK")), {}, {}, true });
    then();
}

void KLVideoExportAction::finish(const std::shared_ptr<QFRequestCallback> &callback)
{
    QStringList paths;
    if (callback && callback->success_List)
        for (const QVariant &entry : *callback->success_List) {
            // Entries without a path are skipped. Movies listed as written count even when the
            // batch was cancelled or failed later: two finished out of three give two paths.
            const QString path = entry.toMap().value(kExportedFileURL).toString();
            if (!path.isEmpty())
                paths.append(path);
        }
    mExportRequestBatch.reset();
    // Taken out of the member, so the handler runs once at most. It gets no value when no file was
    // written. No member is used after the call, because the handler may release this object.
    const CompletionHandler completion = std::exchange(mCompletionHandler, nullptr);
    if (completion)
        completion(paths.isEmpty() ? std::nullopt : std::optional(paths));
}
