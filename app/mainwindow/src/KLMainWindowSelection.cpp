/*
 * Turns changes of the active document, of its load state and of the library's selection into
 * updates of the toolbar, editor, information panel and capture tray. didChangeActiveDocument()
 * and didLoadDocument() both lead to selectDocument(), which runs a will step and, if loading has
 * ended either way, a did step. A document still loading gets the will step alone; its load notice
 * later brings both. didChangeDocumentSelection() bypasses this path and works on the panel
 * directly.
 */
#include "KLMainWindowSelection.h"

#include "app/mainwindow/KLBaseInfoController.h"

#include "KLCaptureTray.h"
#include "KLMainWindowParts.h"
#include "KLMainWindowSideBars.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/library/KLOrganizerHandler.h"

namespace {

bool isDocumentLoaded(const KLMainWindowSelection::Document &document)
{
    return KLDocumentSerializeService::sharedService()->documentLoadState(document)
        == KLDocumentSerializeService::kDocumentLoaded;
}

} // namespace

KLMainWindowSelection::KLMainWindowSelection(KLMainWindowParts &parts, KLMainWindowSideBars &sideBars,
                                             KLCaptureTray &tray)
    : mParts(parts), mSideBars(sideBars), mTray(tray)
{
}

void KLMainWindowSelection::selectDocument(const Document &document)
{
    if (!document) {
        willSelectDocument(nullptr);
        didSelectDocument(nullptr, {});
        return;
    }
    const auto service = KLDocumentSerializeService::sharedService();
    // Read before willSelectDocument() runs, so nothing the editor does in that step can change
    // which steps are taken here.
    const auto state = service->documentLoadState(document);
    willSelectDocument(document);
    if (state == KLDocumentSerializeService::kDocumentLoaded || state == KLDocumentSerializeService::kDocumentLoadFailed)
        didSelectDocument(document, service->documentLoadError(document));
}

void KLMainWindowSelection::willSelectDocument(const Document &document)
{
    mParts.validateToolbar();
    if (mParts.editMode)
        mParts.editMode->willSelectDocument(document);
    if (KLBaseInfoController *info = mSideBars.infoController())
        info->loadInformationForDocuments({}, mParts.browser ? mParts.browser->collectionKey() : QString());
}

void KLMainWindowSelection::didSelectDocument(const Document &document, const platform::Error &error)
{
    mParts.validateToolbar();
    if (mParts.editMode)
        mParts.editMode->didSelectDocument(document, error);
    const Document active = KLEngine::sharedEngine().activeDocument();
    if (mTray.isHidden() && active && active->documentMediaType() == kMovieMediaType)
        mTray.collapse(true);
    // showInfo(true) drops the old panel by itself; this call matters when the panel is not
    // wanted, as one still sliding out would otherwise stay for a moment with the previous
    // document.
    mSideBars.unloadInfo();
    if (mSideBars.isInfoShown())
        mSideBars.showInfo(true, selectedLibraryDocuments());
}

void KLMainWindowSelection::didChangeDocumentSelection(const QStringList &documentKeys)
{
    KLEngine &engine = KLEngine::sharedEngine();
    // Must come before the panel is rebuilt: showInfo() picks the kind of panel from the selection
    // stored in the engine.
    engine.setSelectedDocuments(documentKeys);
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    const QList<Document> documents = organizer ? organizer->documentsForKeys(documentKeys) : QList<Document>();
    const QString collection = mParts.browser ? mParts.browser->collectionKey() : QString();
    if (mParts.layout == KLMainLayout::kEditLayout) {
        KLBaseInfoController *info = mSideBars.infoController();
        if (const Document active = engine.activeDocument(); active && info)
            info->loadInformationForDocuments({ active }, collection);
    } else if (documentKeys.size() < 2) {
        // Reached with no key or one key. With two or more the panel is left as it is.
        mSideBars.unloadInfo();
        mSideBars.showInfo(mSideBars.isInfoShown(), documents);
    }
    mParts.validateToolbar();
}

void KLMainWindowSelection::didChangeActiveDocument()
{
    const Document active = KLEngine::sharedEngine().activeDocument();
    if (active && !isDocumentLoaded(active) && mParts.editMode)
        mParts.editMode->hideEditUI();
    if (!active)
        selectDocument(nullptr);
    // Fetched only now, because selectDocument(nullptr) above destroys the panel and may put a new
    // one in its place.
    if (KLBaseInfoController *info = mSideBars.infoController())
        info->didChangeDocument();
    // A document that is still loading is left to didLoadDocument().
    if (active && isDocumentLoaded(active))
        selectDocument(active);
}

void KLMainWindowSelection::didLoadDocument(const platform::Notification &notification)
{
    const Document active = KLEngine::sharedEngine().activeDocument();
    // The sender is compared by address, so notices about documents other than the active one are
    // ignored.
    if (active && notification.sender == active.get() && !mParts.switching)
        selectDocument(active);
}
