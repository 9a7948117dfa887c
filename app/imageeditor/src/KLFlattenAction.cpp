/*
 * Merges the active document's annotations into one flat image, after a confirmation the user can
 * switch off. The answer comes from a supplied callback or from a modal sheet, and the setting is
 * stored before flattening starts. An attempt then reports its result twice: to the completion
 * first, and afterwards in a notification. A refusal or a cancel reaches the completion alone.
 */
#include "app/imageeditor/KLFlattenAction.h"

#include "KLCanvasCommandSupport.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLFlattenRequest.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/interaction/KLCanvasSelectAction.h"

#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace {
// The sheet's two results, compared in executeWithCompletionHandler().
constexpr qint64 kFlattenReturnCode = 1000;
constexpr qint64 kCancelReturnCode = 1001;
} // namespace

bool KLFlattenAction::shouldEnable(const std::shared_ptr<KLImageDocument> &document)
{
    // No document and no container both mean disabled. Two annotations leave the command off,
    // three turn it on.
    const KLDocumentAnnotationsContainer *container = document ? document->annotationContainer() : nullptr;
    // The canvas and the picture alone are flat already.
    return container && container->annotations().size() > 2;
}

// Blocks until the sheet closes and calls the completion before returning. The completion gets the
// result code and whether to ask again, which is the opposite of the ticked box.
void KLFlattenAction::putUpFlattenSheetWithCompletionHandler(const std::function<void(qint64, bool)> &completion)
{
    QMessageBox alert(QMessageBox::Warning, imageEditorString(QStringLiteral("FLATTEN_IMAGE_TITLE")),
                      imageEditorString(QStringLiteral("FLATTEN_IMAGE_MSG")), QMessageBox::NoButton, applicationWindow());
    alert.setObjectName(QStringLiteral("KLFlattenSheet"));
    QPushButton *flatten = alert.addButton(imageEditorString(QStringLiteral("Flatten_Ok")), QMessageBox::AcceptRole);
    alert.addButton(imageEditorString(QStringLiteral("CANCEL")), QMessageBox::RejectRole);
    auto *dontAsk = new QCheckBox(imageEditorString(QStringLiteral("Do_Not_Ask_Again")));
    // The message box takes ownership of the check box, which can still be read below because the
    // box lives to the end of this method.
    alert.setCheckBox(dontAsk);
    alert.setDefaultButton(flatten);
    alert.setWindowModality(Qt::WindowModal);
    alert.exec();
    // Closing the sheet without pressing the flatten button counts as a cancel.
    completion(alert.clickedButton() == flatten ? kFlattenReturnCode : kCancelReturnCode, !dontAsk->isChecked());
}

void KLFlattenAction::executeWithCompletionHandler(const std::function<void(bool)> &completion)
{
    // The completion is called unchecked on each path, so it must not be empty.
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    if (!shouldEnable(document)) {
        completion(false);
        return;
    }
    // Asked unless the user said not to ask again (asked when never said).
    if (KLUserDefaults::valueForKey(kFlattenPendingMsgKey, true).toBool()) {
        Answer answer;
        if (mConfirmation)
            answer = mConfirmation();
        else
            putUpFlattenSheetWithCompletionHandler([&answer](qint64 code, bool askAgain) {
                answer = { code == kFlattenReturnCode, askAgain };
            });
        // Stored before the answer is looked at, so the choice about asking holds after a cancel
        // too.
        KLUserDefaults::setBool(answer.askAgain, kFlattenPendingMsgKey);
        if (!answer.flatten) {
            completion(false);
            return;
        }
    }
    const bool flattened = flatten(document);
    completion(flattened);
    postDidEnd(flattened);
}

bool KLFlattenAction::flatten(const std::shared_ptr<KLImageDocument> &document)
{
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    const platform::Error error = KLFlattenRequest().flattenDocument(document);
    // Posted whether or not flattening succeeded, so observers refresh in both cases.
    center.post(kKLDocumentUpdateContentNotification, this);
    // Clears the document's flat image before the error is looked at, so none from before the
    // attempt remains after a failure either.
    document->setFlatImage({});
    if (error) {
        KLAlertPresenter::show({ imageEditorString(QStringLiteral("FLATTEN_FAILED_TITLE")),
                                 imageEditorString(QStringLiteral("FLATTEN_FAILED_MSG")) + QStringLiteral("\n\n")
                                     + error.localizedDescription(),
                                 imageEditorString(QStringLiteral("OK")),
                                 {},
                                 {},
                                 true });
        return false;
    }
    // Reached on success alone; after a failure the current tool stays active.
    center.post(kActivateSelectToolActionNotification, this);
    return true;
}

void KLFlattenAction::postDidEnd(bool flattened)
{
    // Observers read the outcome from the user info, since the notification goes out for failed
    // attempts too.
    platform::NotificationCenter::defaultCenter().post(kKLDocumentUpdateFlattenDidEndNotification, this,
                                                       { { kFlattenExecutedStateKey, flattened } });
}
