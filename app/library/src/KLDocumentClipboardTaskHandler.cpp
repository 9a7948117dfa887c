/*
 * Runs a copy or cut of the selected documents behind a progress sheet. The sheet opens first,
 * then a clipboard task starts, whose progress and completion return through callbacks that hold
 * this object weakly. A cut is a copy followed by the deletion of the documents the task reports.
 * The outcomes meet in finish, which releases the task and calls the completion handler; a failed
 * cut gets there only once its error sheet has ended.
 */
#include "app/library/KLDocumentClipboardTaskHandler.h"

#include "KLLibraryStrings.h"

#include "app/library/KLCopyToClipBoardTask.h"
#include "app/ui/KLCustomProgressIndicator.h"
#include "app/ui/KLProgressUIController.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentDeleteAction.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"
#include "shared/export/KLExportErrors.h"

#include "platform/foundation/Dispatch.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// A cut that failed for another reason than a full disk: the presenter's
// general texts.
constexpr qint64 kCutFailedErrorCode = kKLDocumentExportCopyErrorCode;
constexpr int kCutErrorSheetType = 5;

} // namespace

KLDocumentClipboardTaskHandler::KLDocumentClipboardTaskHandler() = default;
KLDocumentClipboardTaskHandler::~KLDocumentClipboardTaskHandler() = default;

void KLDocumentClipboardTaskHandler::copySelectedItems()
{
    showProgressUIForType(kCopyProgressType);
    runTask(false);
}

void KLDocumentClipboardTaskHandler::cutSelectedItems()
{
    showProgressUIForType(kCutProgressType);
    runTask(true);
}

// A lone image cannot be cancelled, while a lone movie can. The first image found settles the
// answer by the size of the selection, so an image among three documents gives true, as does a
// selection without images.
bool KLDocumentClipboardTaskHandler::isCancellable() const
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    for (const QString &key : mDocumentKeys) {
        const auto document = organizer ? organizer->documentForKey(key) : nullptr;
        if (document && document->documentMediaType() == kImageMediaType)
            return mDocumentKeys.size() > 1;
    }
    return true;
}

void KLDocumentClipboardTaskHandler::showProgressUIForType(int type)
{
    mProgressController = std::make_unique<KLProgressUIController>();
    mProgressController->setProgressType(type);
    mProgressController->setMinValue(0);
    mProgressController->setMaxValue(double(mDocumentKeys.size()));
    mProgressController->setCurrentValue(0);
    mProgressController->setCancellable(isCancellable());
    // This object owns the controller, so a strong reference in its callback could keep both alive
    // forever. The object must itself be held by a shared_ptr: otherwise the weak pointer is empty
    // and the callbacks do nothing.
    const std::weak_ptr<KLDocumentClipboardTaskHandler> weak = weak_from_this();
    mProgressController->beginProgressSheetModalForWindow(mBaseWindow, [weak](bool cancelled) {
        const auto self = weak.lock();
        // The task is created after the sheet opens and released in finish, so a cancel may find
        // none.
        if (cancelled && self && self->mClipboardTaskHandler)
            self->mClipboardTaskHandler->cancelExecution();
    });
}

void KLDocumentClipboardTaskHandler::runTask(bool cut)
{
    mClipboardTaskHandler = std::make_shared<KLCopyToClipBoardTask>(mDocumentKeys);
    const std::weak_ptr<KLDocumentClipboardTaskHandler> weak = weak_from_this();
    const double count = double(mDocumentKeys.size());
    // The sheet counts in documents and the task in fractions: progress 0.5 with 4 documents sets
    // the value 2.
    mClipboardTaskHandler->setProgressHandler([weak, count](double progress) {
        if (const auto self = weak.lock(); self && self->mProgressController)
            self->mProgressController->setCurrentValue(progress * count);
    });
    mClipboardTaskHandler->setCompletionHandler(
        [weak, cut](bool success, const QStringList &, const QStringList &keys, const platform::Error &error) {
            // After the export's own report has returned.
            platform::dispatchMain([weak, success, keys, error, cut] {
                if (const auto self = weak.lock())
                    self->taskDidEnd(success, keys, error, cut);
            });
        });
    mClipboardTaskHandler->executeAction();
}

void KLDocumentClipboardTaskHandler::taskDidEnd(bool success, const QStringList &keys, const platform::Error &error, bool cut)
{
    // The sheet is closed before any alert or error sheet can appear.
    if (mProgressController)
        mProgressController->endProgressSheet();
    // The code is compared together with its domain, since the same number can mean something else
    // in another domain.
    if (!success && error.domain() == kKLDocumentExportErrorDomain && error.code() == kKLDocumentExportCancelledErrorCode) {
        // Cancelled before anything was copied: nothing to tell, nothing removed.
        finish();
        return;
    }
    if (!success && !cut) {
        showCopyFailure(error);
        return;
    }
    // Only cuts reach this point with a failure. The return below skips finish on purpose:
    // didEndErrorSheetWithReturnCode calls it when the error sheet ends.
    if (!success) {
        const qint64 code = KLExportErrors::isDiskFull(error) ? KLOrganizeErrorHandler::kMovieDiskFullError : kCutFailedErrorCode;
        KLOrganizeErrorHandler::sharedOrganizerErrorHandler().putupErrorSheetWithErrorCode(code, shared_from_this(),
                                                                                           kCutErrorSheetType);
        return;
    }
    // The keys come from the task's report and not from the selection, so a document the report
    // leaves out is not deleted.
    if (cut && !keys.isEmpty())
        KLDocumentDeleteAction().executeActionWithInfo(
            { { kDocumentDeleteSourceCollectionKey, KLEngine::sharedEngine().activeCollectionKey() },
              { kDocumentDeleteSourceListKey, keys } },
            false);
    finish();
}

void KLDocumentClipboardTaskHandler::showCopyFailure(const platform::Error &error)
{
    const QString message = KLExportErrors::isDiskFull(error) ? libraryText("DiskFullErrorMessage")
                                                              : libraryText("Copy Error Message");
    // On the main window, without waiting for the user: the command is over.
    KLAlertPresenter::show({ QString(), message, libraryText("OK"), {}, {}, true });
    finish();
}

void KLDocumentClipboardTaskHandler::didEndErrorSheetWithReturnCode(qint64, int)
{
    finish();
}

void KLDocumentClipboardTaskHandler::finish()
{
    mClipboardTaskHandler.reset();
    // The handler is taken out of the member before it runs, so a second call to finish does not
    // run it again, and the handler may install a new one.
    if (std::function<void()> completion = std::exchange(mCompletionHandler, nullptr))
        completion();
}
