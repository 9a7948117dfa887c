/*
 * Runs an image add request in the background and shows its progress and outcome on the main
 * thread. executeTask() opens the sheet and queues the work, addImagesToDocument() performs the
 * request on the queue, and didFinish() closes the sheet and calls the completion handler. The
 * annotation handler is passed on to the request, which calls it before the completion handler is
 * reached. The task has to be owned by a shared_ptr.
 */
#include "shared/capturedocuments/KLDocumentImageAddTask.h"

#include "shared/appservices/KLAlertPresenter.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/OperationQueue.h"

namespace {

platform::OperationQueue &imageAddQueue()
{
    static platform::OperationQueue queue(QStringLiteral("Image adding"));
    return queue;
}

} // namespace

KLDocumentImageAddTask::KLDocumentImageAddTask(QString inputDocumentKey, QStringList images, QPointF locationInDocument,
                                               KLDocumentImageAddRequest::AnnotationAdder annotationAddActionHandler,
                                               ProgressSheetFactory makeSheet, CompletionHandler completionHandler)
    : mInputDocumentKey(std::move(inputDocumentKey)), mImages(std::move(images)), mLocationInDocument(locationInDocument), mAnnotationAddActionHandler(std::move(annotationAddActionHandler)), mMakeSheet(std::move(makeSheet)), mCompletionHandler(std::move(completionHandler))
{
}

void KLDocumentImageAddTask::executeTask()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (mMakeSheet)
        mProgressController = mMakeSheet();
    if (mProgressController) {
        mProgressController->setProgressType(kAddingImageProgressType);
        mProgressController->setMinValue(0);
        // The sheet counts images, while the request reports fractions; didCompleteProgress
        // converts between the two.
        mProgressController->setMaxValue(double(mImages.size()));
        mProgressController->beginProgressSheet();
        mProgressController->setCurrentValue(mProgressController->minValue());
    }
    imageAddQueue().addOperation([self = shared_from_this()] { self->addImagesToDocument(); });
}

void KLDocumentImageAddTask::addImagesToDocument()
{
    KLDocumentImageAddRequest request(mInputDocumentKey, mImages, mLocationInDocument, mAnnotationAddActionHandler);
    // Progress updates hold the task weakly: one that arrives after the task is gone does nothing,
    // and none prolongs its life.
    const std::weak_ptr<KLDocumentImageAddTask> weak = weak_from_this();
    KLDocumentImageAddRequest::Outcome outcome = request.performRequest([weak](double fraction) {
        platform::dispatchMain([weak, fraction] {
            if (const auto task = weak.lock())
                task->didCompleteProgress(fraction);
        });
    });
    // The annotations go to the main thread, where they are used and let go.
    platform::dispatchMain([self = shared_from_this(), outcome = std::move(outcome)] { self->didFinish(outcome); });
}

void KLDocumentImageAddTask::didCompleteProgress(double fraction)
{
    if (mProgressController)
        mProgressController->setCurrentValue(fraction * double(mImages.size()));
}

void KLDocumentImageAddTask::didFinish(const KLDocumentImageAddRequest::Outcome &outcome)
{
    if (mProgressController)
        mProgressController->endProgressSheet();
    // An empty list of images also ends here, and the handler gets an empty list of objects.
    if (outcome.errorList.isEmpty()) {
        if (mCompletionHandler)
            mCompletionHandler(outcome.objects);
        return;
    }
    KLAlertRequest alert;
    alert.messageText = QStringLiteral("Oops!");
    // The wording depends on how many images failed: three errors for three images choose the
    // first text, one error the second. In both cases the request has already dropped its objects.
    alert.informativeText = outcome.errorList.size() == mImages.size()
        ? QStringLiteral("All Images could not be generated because of file permission problem")
        : QStringLiteral("Some Images could not be generated because of file permission problem");
    alert.defaultButton = QStringLiteral("OK");
    KLAlertPresenter::show(alert);
    if (mCompletionHandler)
        mCompletionHandler(std::nullopt);
}
