/*
 * Carries out the application's web capture commands and tells whether they are enabled. Two of
 * them just switch the main layout to web capture with a mode. The other two work on the browser
 * in use: one reads its address here and hands it to the layout, the other leaves reading and
 * capturing to a controller. Both ask KLBrowserKeysNotice first and report to analytics once their
 * work has gone through.
 */
#include "app/webcapture/KLWebBrowserAction.h"

#include "app/webcapture/KLActiveWebBrowserCaptureController.h"
#include "app/webcapture/KLBrowserKeysNotice.h"
#include "app/webcapture/KLWebBrowserCaptureService.h"
#include "app/webcapture/KLWebCaptureActionHandler.h"

#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"
#include "shared/ui/KLApplication.h"

#include <QPointer>
#include <QWidget>

namespace {

std::shared_ptr<KLMainLayout> mainLayout()
{
    return KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
}

void openWebCaptureLayout(qint64 mode)
{
    if (const std::shared_ptr<KLMainLayout> layout = mainLayout())
        layout->changeLayout(KLMainLayout::kWebCaptureLayout, { { KLWebCaptureActionHandler::kWebCaptureModeKey, mode } }, {});
}

// Without a window the application is still activated, so a null pointer is accepted here.
void bringForward(QWidget *window)
{
    if (KLApplication *application = KLApplication::sharedApplication())
        application->activateIgnoringOtherApps();
    if (window) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void postBrowserAction(const QString &action)
{
    KLAnalyticsSink::post(QStringLiteral("Web-Browser Action"), { { action, action } });
}

} // namespace

// With no layout registered the command stays enabled; it is disabled just while the web capture
// layout is the active one.
bool KLWebBrowserAction::shouldEnableSnapFromKelvanoBrowser()
{
    const std::shared_ptr<KLMainLayout> layout = mainLayout();
    return !layout || layout->activeLayout() != KLMainLayout::kWebCaptureLayout;
}

// Needs exactly one selected document, known to the organizer and holding a web archive. The size
// is checked before first(), which must not be called on an empty list.
bool KLWebBrowserAction::shouldEnableWebArchive()
{
    const QStringList selected = KLEngine::sharedEngine().selectedDocuments();
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    if (selected.size() != 1 || !organizer)
        return false;
    const KLOrganizerDocuments::Document document = organizer->documentForKey(selected.first());
    return document && !document->webArchivePath().isEmpty();
}

bool KLWebBrowserAction::shouldEnableCaptureURLFromActiveBrowser()
{
    return !KLActiveWebBrowserCaptureController::isCaptureRunning();
}

void KLWebBrowserAction::snapFromKelvanoBrowser(QWidget *window)
{
    bringForward(window);
    openWebCaptureLayout(KLWebCaptureActionHandler::kOpenBrowser);
}

void KLWebBrowserAction::openWebArchive()
{
    openWebCaptureLayout(KLWebCaptureActionHandler::kOpenWebArchive);
}

// The user's consent comes first, since activeWebBrowserURL may type keys into the browser. The
// answer is one string that holds an address or stands for an error, so it is checked before it is
// used as an address.
void KLWebBrowserAction::openActiveBrowserURLInKelvano(QWidget *window)
{
    if (!KLBrowserKeysNotice::confirm())
        return;
    const std::shared_ptr<KLWebBrowserCaptureService> service = KLWebBrowserCaptureService::webBrowserCaptureService();
    const QString address = service->activeWebBrowserURL();
    if (const platform::Error error = KLWebBrowserCaptureService::errorForAddressAnswer(address)) {
        KLActiveWebBrowserCaptureController::displayErrorAlert(error);
        return;
    }
    const std::shared_ptr<KLMainLayout> layout = mainLayout();
    if (!layout)
        return;
    // The address goes with the change, so that the layout need not read it
    // from the browser a second time.
    const QVariantMap info { { KLWebCaptureActionHandler::kWebCaptureModeKey, qint64(KLWebCaptureActionHandler::kOpenCurrentURLInBrowser) },
                             { KLWebCaptureActionHandler::kWebCaptureAddressKey, address } };
    // The window may be destroyed before the layout change calls back; the QPointer is null by
    // then, and bringForward accepts that.
    QPointer<QWidget> target(window);
    layout->changeLayout(KLMainLayout::kWebCaptureLayout, info, [target] {
        postBrowserAction(QStringLiteral("Open Current URL"));
        bringForward(target);
    });
}

void KLWebBrowserAction::captureURLFromActiveBrowser(QWidget *window)
{
    // The running check is made again here, as a capture can have begun since the command was last
    // enabled. It stands first, so no notice appears when the command is going to be refused.
    if (!shouldEnableCaptureURLFromActiveBrowser() || !KLBrowserKeysNotice::confirm())
        return;
    const auto controller = std::make_shared<KLActiveWebBrowserCaptureController>(window);
    controller->captureFromActiveWebBrowserWithCompletionHandelr([](bool success) {
        if (success)
            postBrowserAction(QStringLiteral("Snap Active Browser URL"));
    });
}
