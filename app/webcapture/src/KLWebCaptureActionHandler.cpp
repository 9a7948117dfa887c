/*
 * Turns requests from the main layout and the menu into calls on the embedded browser. A request
 * map selects what to open, and each opening path resolves an address first and leaves the browser
 * untouched if there is none. Undo and redo go to the selection session of the browser's current
 * capture controller, looked up anew on each call. The ways to end a capture differ in whether
 * they cancel the tutorial, unload the browser or tell the delegate.
 */
#include "app/webcapture/KLWebCaptureActionHandler.h"

#include "app/webcapture/KLWebBrowserAddressSource.h"
#include "app/webcapture/KLWebSelectionSessionManager.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include "platform/ui/ActionItem.h"

#include <QAction>

KLWebCaptureActionHandler::KLWebCaptureActionHandler(platform::Clock &clock)
    : mBrowser(std::make_unique<KLKelvanoBrowser>(this)), mTutorial(clock)
{
    declareAction(QStringLiteral("undo:"), [this](QObject *) { performUndo(); });
    declareAction(QStringLiteral("redo:"), [this](QObject *) { performRedo(); });
    // The editing commands of the other layouts do nothing here.
    for (const char *action : { "cut:", "copy:", "paste:", "delete:", "duplicate:", "selectAll:", "invertSelection:" })
        declareAction(QString::fromLatin1(action), [](QObject *) {});
}

KLWebCaptureActionHandler::~KLWebCaptureActionHandler() = default;

void KLWebCaptureActionHandler::loadUsingInfo(const QVariantMap &info)
{
    // A map without a mode is treated as kOpenCurrentURLInBrowser, while an unknown mode opens
    // nothing.
    switch (info.value(kWebCaptureModeKey, qint64(kOpenCurrentURLInBrowser)).toLongLong()) {
    case kOpenCurrentURLInBrowser:
        openCurrentURLInBrowser(info.value(kWebCaptureAddressKey).toString());
        break;
    case kOpenBrowser:
        openBrowser();
        break;
    case kOpenWebArchive:
        openWebArchive();
        break;
    default:
        break;
    }
    // Reached from every branch, so the tutorial is requested even when no page could be opened.
    mTutorial.request(KLMainLayout::kWebCaptureLayout, false);
}

void KLWebCaptureActionHandler::openBrowser()
{
    mBrowser->loadBrowserUIWithHomeURLAndPreviousSearchText();
}

void KLWebCaptureActionHandler::openWebArchive()
{
    const QStringList selected = KLEngine::sharedEngine().selectedDocuments();
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    // An archive opens only for exactly one selected document; with none or several there is no
    // single page to show.
    if (selected.size() != 1 || !organizer)
        return;
    const KLOrganizerDocuments::Document document = organizer->documentForKey(selected.first());
    if (!document)
        return;
    // Documents without a web archive have an empty path here and leave the browser as it is.
    if (const QString path = document->webArchivePath(); !path.isEmpty())
        mBrowser->loadBrowserUIWithURL(path);
}

void KLWebCaptureActionHandler::openCurrentURLInBrowser(const QString &given)
{
    QString address = given;
    // An address that came with the request is used directly; the address service is asked only
    // when it is empty.
    if (address.isEmpty()) {
        const auto source = KLAppServices::appServices().serviceForKey<KLWebBrowserAddressSource>(kWebBrowserCaptureService);
        if (!source)
            return;
        address = source->activeWebBrowserURL();
    }
    // The markers are no page: the command that asked has told the user.
    if (!address.isEmpty() && address != kBrowserUnsupportedErrorMarker && address != kBrowserPermissionErrorMarker)
        mBrowser->loadBrowserUIWithURL(address);
}

void KLWebCaptureActionHandler::openWebURL()
{
    // The active document may be missing or have no URL, for instance when it was not captured
    // from a page; both cases do nothing.
    if (const KLEngine::Document active = KLEngine::sharedEngine().activeDocument(); active && !active->documentURL().isEmpty())
        mBrowser->loadBrowserUIWithURL(active->documentURL());
}

void KLWebCaptureActionHandler::terminateWebCaptureSession()
{
    // This way of ending does not notify the delegate itself, unlike cancelWebCaptureSession().
    mTutorial.cancel();
    mBrowser->unloadUI();
}

void KLWebCaptureActionHandler::cancelWebCaptureSession()
{
    // The browser is unloaded before the delegate hears of the end, so the delegate is not called
    // while this unload is still to come.
    mBrowser->unloadUI();
    if (mDelegate)
        mDelegate->didEndWebCaptureSession();
}

void KLWebCaptureActionHandler::unloadUI()
{
    // Does not call the browser: it only cancels the tutorial and reports the end to the delegate.
    mTutorial.cancel();
    if (mDelegate)
        mDelegate->didEndWebCaptureSession();
}

// --- Undo and redo of the running selection -------------------------------------------------------

KLAnnotationToolSessionManager *KLWebCaptureActionHandler::runningSession() const
{
    // Null without a controller or without a running session. The pointer is not owning and a new
    // capture replaces the session, so fetch it for each use and do not store it.
    const std::shared_ptr<KLWebCaptureController> &controller = mBrowser->getCaptureController();
    return controller ? controller->webSelectionSessionManager().get() : nullptr;
}

bool KLWebCaptureActionHandler::shouldEnableUndo() const
{
    KLAnnotationToolSessionManager *session = runningSession();
    return session && session->shouldEnableUndo();
}

bool KLWebCaptureActionHandler::shouldEnableRedo() const
{
    KLAnnotationToolSessionManager *session = runningSession();
    return session && session->shouldEnableRedo();
}

void KLWebCaptureActionHandler::performUndo()
{
    // The check also covers a missing session, which makes the unchecked runningSession() call
    // below valid.
    if (shouldEnableUndo())
        runningSession()->performUndo();
}

void KLWebCaptureActionHandler::performRedo()
{
    if (shouldEnableRedo())
        runningSession()->performRedo();
}

bool KLWebCaptureActionHandler::validateMenuItem(QAction &item)
{
    const QString action = platform::ActionItem::action(&item);
    if (action == QStringLiteral("undo:"))
        return shouldEnableUndo();
    if (action == QStringLiteral("redo:"))
        return shouldEnableRedo();
    // Everything else is disabled in the menu, including the editing commands declared above with
    // empty handlers.
    return false;
}
