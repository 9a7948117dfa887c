// The routing of editing commands, of the top bar's questions and of the
// keyboard focus to the active layout.
#include "app/mainwindow/KLMainWindowController.h"

#include "app/mainwindow/KLEditLayoutActivateAtcion.h"
#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLTutorialService.h"

#include "KLMainWindowParts.h"
#include "KLMainWindowSideBars.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"

namespace {

// Before the window is made there are no parts.
bool isEditing(const KLMainWindowParts *parts)
{
    // The layout is tested as well as the part, because the edit mode lives on for a while after
    // the switch to the organizer has begun.
    return parts && parts->layout == KLMainLayout::kEditLayout && parts->editMode;
}

} // namespace

platform::Responder *KLMainWindowController::firstResponder()
{
    if (!mParts)
        return nullptr;
    const KLMainWindowParts &parts = *mParts;
    // The order matters: web capture answers for itself, then the browser in the organizer or
    // wherever it holds the focus, then the edit mode. In the edit layout a focused browser
    // therefore wins over the editor.
    if (parts.layout == kWebCaptureLayout)
        return parts.webCapture ? parts.webCapture->responder() : nullptr;
    if (parts.layout == kOrganizerLayout || (parts.browser && parts.browser->isFirstResponder()))
        return parts.browser ? parts.browser->responder() : nullptr;
    if (isEditing(&parts) && parts.editMode->acceptsFirstResponder())
        return parts.editMode->firstResponder();
    // The camera and phone layouts end here with no responder, unless the browser has the focus.
    return nullptr;
}

KLZoomResponder *KLMainWindowController::zoomFirstResponder() const
{
    // Null outside the edit layout and for an edit mode without zoom, so callers have to check.
    return isEditing(mParts.get()) && mParts->editMode->supportsZoom() ? mParts->editMode->zoomResponder() : nullptr;
}

platform::Responder *KLMainWindowController::responderForAction(quint64 action)
{
    // The edit mode picks the responder for the action; in the other layouts there is none.
    return isEditing(mParts.get()) ? mParts->editMode->responderForAction(action) : nullptr;
}

platform::Responder *KLMainWindowController::responderForDocumentContentEditAction(quint64 action)
{
    return isEditing(mParts.get()) ? mParts->editMode->responderForDocumentContentEditAction(action) : nullptr;
}

platform::Responder *KLMainWindowController::responderForDocumentPropertyUpdateAction(quint64 action)
{
    return isEditing(mParts.get()) ? mParts->editMode->responderForDocumentPropertyUpdateAction(action) : nullptr;
}

KLMediaEditor *KLMainWindowController::imageEditorViewController()
{
    // Asks for the part without testing the layout, so the editor is still returned while the edit
    // mode waits to be released.
    return mParts ? mParts->editor() : nullptr;
}

bool KLMainWindowController::isDirty() const
{
    // With no edit mode active nothing counts as changed, so the answer is false.
    return isEditing(mParts.get()) && mParts->editMode->isEffectDirty();
}

bool KLMainWindowController::isInCropMode() const
{
    return isEditing(mParts.get()) && mParts->editMode->isCropeMode();
}

bool KLMainWindowController::isSelectionSupportedInActiveLayout() const
{
    return isEditing(mParts.get()) && mParts->editMode->supportsSelectTool();
}

void KLMainWindowController::activateEditLayout()
{
    KLEditLayoutActivateAtcion().executeWithCompletionHandler({});
}

bool KLMainWindowController::shouldEnableEditLayout() const
{
    return KLEditLayoutActivateAtcion::shouldEnable();
}

bool KLMainWindowController::shouldEnableVideoEditLayout() const
{
    return KLEditLayoutActivateAtcion::shouldEnableVideoEdit();
}

qint32 KLMainWindowController::activeDocumentMediaType() const
{
    // Without an edited document the result is -1, which callers must tell apart from a media
    // type.
    const Document document = isEditing(mParts.get()) ? mParts->editMode->document() : nullptr;
    return document ? document->documentMediaType() : -1;
}

bool KLMainWindowController::hasSelectedDocuments() const
{
    // The selection belongs to the engine, so this answer does not depend on the layout.
    return !KLEngine::sharedEngine().selectedDocuments().isEmpty();
}

QStringList KLMainWindowController::sendToDocuments() const
{
    // The organizer sends the whole selection, which may be several keys. The edit layout sends at
    // most the one document being edited, whatever else is selected.
    if (activeLayout() == kOrganizerLayout)
        return KLEngine::sharedEngine().selectedDocuments();
    const Document document = isEditing(mParts.get()) ? mParts->editMode->document() : nullptr;
    // A document without a key cannot be named to the receiver, so it gives an empty list.
    if (document && !document->documentKey().isEmpty())
        return { document->documentKey() };
    return {};
}

void KLMainWindowController::setKeyViewResopnder()
{
    QWidget *keyView = nullptr;
    const auto tutorial = KLAppServices::appServices().serviceForKey<KLTutorialService>(kAppTutorialService);
    // A running tutorial takes the focus ahead of the layouts. If its key view is null, the focus
    // does not fall through to the browser or the edit mode.
    if (KLAppStatus::appStatus().tutorialMode() && tutorial)
        keyView = tutorial->keyView();
    else if (activeLayout() == kOrganizerLayout && mParts->browser)
        keyView = mParts->browser->keyView();
    else if (isEditing(mParts.get()))
        keyView = mParts->editMode->keyView();
    // With no key view found, the focus stays where it was.
    if (keyView)
        keyView->setFocus(Qt::OtherFocusReason);
}
