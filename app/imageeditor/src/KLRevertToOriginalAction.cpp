/*
 * Brings the active image document back to its original picture, after a confirmation unless the
 * user has turned that off. A confirmed revert saves the document and then posts notifications for
 * size, content, flattening and the select tool. Cancelling leaves the document untouched.
 */
#include "app/imageeditor/KLRevertToOriginalAction.h"

#include "KLCanvasCommandSupport.h"

#include "app/imageeditor/KLImageEditorViewController.h"

#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/interaction/KLCanvasSelectAction.h"

#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {
// The active document when it is an image document, whatever its media type.
std::shared_ptr<KLImageDocument> activeDocumentAsImage()
{
    return std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
}
} // namespace

bool KLRevertToOriginalAction::shouldRevertToOriginalEnabled()
{
    const std::shared_ptr<KLImageDocument> document = activeDocumentAsImage();
    // The original file must still exist on disk, as the revert depends on it.
    return document && document->documentMediaType() != 1 && QFileInfo::exists(document->getOriginalImagePath());
}

KLRevertToOriginalAction::Answer KLRevertToOriginalAction::askWithAlert()
{
    QMessageBox alert(QMessageBox::Warning, defaultTableString(QStringLiteral("RevertToOriginalTitle")),
                      defaultTableString(QStringLiteral("RevertToOriginalMsg")), QMessageBox::NoButton,
                      QApplication::activeWindow());
    QPushButton *revert = alert.addButton(defaultTableString(QStringLiteral("RevertButton")), QMessageBox::AcceptRole);
    alert.addButton(defaultTableString(QStringLiteral("CANCEL")), QMessageBox::RejectRole);
    auto *dontAsk = new QCheckBox(QMessageBox::tr("Do not ask again"));
    alert.setCheckBox(dontAsk);
    alert.setWindowModality(Qt::WindowModal);
    alert.exec();
    // Anything but the revert button counts as a refusal, including closing the alert. The check
    // box is read either way, and the caller decides whether it matters.
    return { alert.clickedButton() == revert, dontAsk->isChecked() };
}

void KLRevertToOriginalAction::executeRevertToOriginalActionWithCompletionHandler(std::function<void(bool)> completion)
{
    // The stored value 1 means the user asked not to be questioned again, and an unset key leads
    // to the question.
    if (KLUserDefaults::objectForKey(kRevertToOriginalShowMessageKey).isValid()
        && KLUserDefaults::integerForKey(kRevertToOriginalShowMessageKey) == 1) {
        executeRevert();
        return;
    }
    // A callback set in mConfirmation replaces the alert, so the answer can come without a modal
    // dialog.
    const Answer answer = mConfirmation ? mConfirmation() : askWithAlert();
    if (!answer.revert) {
        if (completion)
            completion(false);
        return;
    }
    // The revert cannot be undone: "do not ask again" counts only when the
    // user went ahead with it.
    if (answer.dontAskAgain)
        KLUserDefaults::setInteger(1, kRevertToOriginalShowMessageKey);
    // Reports the user's consent, not the outcome: it runs before the revert, whose own result is
    // not passed on.
    if (completion)
        completion(true);
    executeRevert();
}

bool KLRevertToOriginalAction::executeRevert()
{
    const std::shared_ptr<KLImageDocument> document = activeDocumentAsImage();
    if (!document)
        return false;
    // Taken before the revert replaces the canvas, because the comparison further down needs the
    // old rect.
    const QRectF before = document->getCanvasRect();
    // A failed revert leaves here, before anything is saved or posted.
    if (!document->revertToOriginalImage())
        return false;
    KLDocumentSerializeService::sharedService()->saveDocument(document);
    auto &center = platform::NotificationCenter::defaultCenter();
    const QVariantMap fit { { kKLDocumentUpdateSizeMethodKey, 1u } };
    center.post(kKLDocumentUpdateSizeNotification, this, fit);
    // When the revert has changed the canvas rect, the fit request is posted a second time.
    if (document->getCanvasRect() != before)
        center.post(kKLDocumentUpdateSizeNotification, this, fit);
    center.post(kKLDocumentUpdateContentNotification, static_cast<const KLDocument *>(document.get()));
    center.post(kKLFlattenImageDocument, this);
    // Two or fewer remaining annotations clear the document's annotation state, while three or
    // more leave it as it stands.
    if (document->annotations().size() <= 2)
        document->updateDocumentAnnotationState(false);
    center.post(kActivateSelectToolActionNotification, this);
    return true;
}
