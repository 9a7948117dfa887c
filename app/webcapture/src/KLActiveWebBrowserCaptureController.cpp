/*
 * Runs one capture of the active browser's page through the capture service, with a progress sheet
 * while it works and an alert when it fails. A flag shared by all controllers admits one run at a
 * time: it is set before the service starts and cleared when the service reports its end or
 * refuses the start. Both a cancel and the service's own end report to the caller, so the handler
 * is taken out before it is called and answers once per run. A controller must be owned by a
 * std::shared_ptr before it captures.
 */
#include "app/webcapture/KLActiveWebBrowserCaptureController.h"

#include "KLWebCaptureLog.h"
#include "KLWebCaptureStrings.h"

#include "app/webcapture/KLWebBrowserCaptureService.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/ui/KLApplication.h"
#include "shared/ui/KLPermissionAlertService.h"

#include "platform/web/WebLoadError.h"

#include <QProgressDialog>

namespace {

// The permission guidance's session for a web browser.
constexpr qint32 kWebBrowserPermissionSession = 3;
// The sheet counts in whole steps, so a progress of 0.25 shows as 250 of 1000.
constexpr int kProgressSteps = 1000;

bool gActiveBrowserCaptureRuns = false;

} // namespace

KLActiveWebBrowserCaptureController::KLActiveWebBrowserCaptureController(QWidget *window)
    : KLActiveWebBrowserCaptureController(KLWebBrowserCaptureService::webBrowserCaptureService(), window)
{
}

// The service is kept weakly: whoever passes it in must keep it alive, or a later capture answers
// false.
KLActiveWebBrowserCaptureController::KLActiveWebBrowserCaptureController(std::shared_ptr<KLWebBrowserCaptureService> service,
                                                                         QWidget *window)
    : mService(std::move(service)), mWindow(window)
{
}

// The sheet's parent is the window, not this object, so it would stay on screen without this.
KLActiveWebBrowserCaptureController::~KLActiveWebBrowserCaptureController()
{
    delete mProgressWindow.data();
}

bool KLActiveWebBrowserCaptureController::isCaptureRunning()
{
    return gActiveBrowserCaptureRuns;
}

// May be null when there is neither a window of its own nor a main window; the sheet then has no
// parent.
QWidget *KLActiveWebBrowserCaptureController::window() const
{
    if (mWindow)
        return mWindow;
    const KLApplication *application = KLApplication::sharedApplication();
    return application ? application->mainWindow() : nullptr;
}

void KLActiveWebBrowserCaptureController::captureFromActiveWebBrowserWithCompletionHandelr(Completion completion)
{
    const std::shared_ptr<KLWebBrowserCaptureService> service = mService.lock();
    // A refused call answers false at once through its own argument and leaves mCompletionHandler,
    // which may belong to a run in progress, as it is.
    if (!service || gActiveBrowserCaptureRuns || service->isCapturing()) {
        qCInfo(lcWebCapture).noquote() << "the page of the browser is being captured already";
        if (completion)
            completion(false);
        return;
    }
    mCompletionHandler = std::move(completion);
    // Set before the service is called: if the end were reported during that call, setting it
    // afterwards would block every later capture.
    gActiveBrowserCaptureRuns = true;
    // Both callbacks hold the controller strongly, so it lives as long as the service keeps them.
    const std::shared_ptr<KLActiveWebBrowserCaptureController> self = shared_from_this();
    const bool started = service->captureFromBrowser(
        service->activeWebBrowser(), [self](double progress) { self->progressed(progress); },
        [self](const platform::Error &error) { self->completed(error); });
    if (!started) {
        gActiveBrowserCaptureRuns = false;
        callCompletion(false);
    }
}

void KLActiveWebBrowserCaptureController::progressed(double progress)
{
    // The sheet appears with the first progress report, so a capture that fails before one shows
    // just the alert.
    if (!mProgressWindow)
        showProrgessUI();
    mProgressWindow->setValue(int(std::clamp(progress, 0.0, 1.0) * kProgressSteps));
}

void KLActiveWebBrowserCaptureController::completed(const platform::Error &error)
{
    // Cleared first, so that the caller's completion can start the next capture.
    gActiveBrowserCaptureRuns = false;
    closeProgressUI();
    // A cancelled load is no failure to tell the user about, but the caller still gets false.
    if (error && error.code() != platform::kWebLoadCancelled)
        displayErrorAlert(error);
    callCompletion(!error);
}

void KLActiveWebBrowserCaptureController::callCompletion(bool success)
{
    // Emptied before the call: a second report finds nothing to do, and a handler stored by a
    // capture started inside the completion is not wiped.
    if (const Completion completion = std::exchange(mCompletionHandler, {}))
        completion(success);
}

void KLActiveWebBrowserCaptureController::cancelCapture()
{
    // The caller hears false before the service is told to stop; when the service then reports its
    // end, completed() finds no handler. The running flag stays set until that report.
    closeProgressUI();
    callCompletion(false);
    if (const std::shared_ptr<KLWebBrowserCaptureService> service = mService.lock())
        service->cancelCapture();
}

std::pair<QString, QString> KLActiveWebBrowserCaptureController::alertTexts(const platform::Error &error)
{
    using Service = KLWebBrowserCaptureService;
    const QVariantList appName { KLAppInfo::appName() };
    const QString &domain = error.domain();
    if (domain == Service::kNoURLErrorDomain)
        return { localizedWebCaptureString(QStringLiteral("No_BrowserURL_Title")),
                 formattedWebCaptureString(QStringLiteral("No_BrowserURL_Message"), appName) };
    if (domain == Service::kUnsupportedErrorDomain)
        return { localizedWebCaptureString(QStringLiteral("UnSupported_Browser_Title")),
                 formattedWebCaptureString(QStringLiteral("UnSupported_Browser_Message"), appName) };
    // The empty pair tells displayErrorAlert() to start the permission guidance instead of an
    // alert.
    if (domain == Service::kNoPermissionErrorDomain)
        return {};
    if (domain == Service::kNetworkErrorDomain)
        return { localizedWebCaptureString(QStringLiteral("Network_error_title")),
                 localizedWebCaptureString(QStringLiteral("Network_Error")) };
    return { localizedWebCaptureString(QStringLiteral("Unknown_Error")), error.localizedDescription() };
}

void KLActiveWebBrowserCaptureController::displayErrorAlert(const platform::Error &error)
{
    const auto [title, text] = alertTexts(error);
    if (title.isEmpty()) {
        KLPermissionAlertService::permissionAlertServiceHandler()->startAlertSession(kWebBrowserPermissionSession, 0, 0, {});
        return;
    }
    KLAlertRequest alert;
    alert.messageText = title;
    alert.informativeText = text;
    alert.defaultButton = localizedWebCaptureString(QStringLiteral("OK"));
    KLAlertPresenter::show(alert);
}

void KLActiveWebBrowserCaptureController::showProrgessUI()
{
    auto *sheet = new QProgressDialog(window());
    sheet->setObjectName(QStringLiteral("WebCaptureProgress"));
    sheet->setWindowTitle(KLAppInfo::appName());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    // By default the dialog resets and hides itself on reaching its maximum; here it stays at 1000
    // until closeProgressUI().
    sheet->setAutoClose(false);
    sheet->setAutoReset(false);
    // Without this Qt holds the dialog back for its default delay.
    sheet->setMinimumDuration(0);
    sheet->setRange(0, kProgressSteps);
    const std::shared_ptr<KLWebBrowserCaptureService> service = mService.lock();
    const QString address = service ? service->capturedAddress() : QString();
    sheet->setLabelText(formattedWebCaptureString(QStringLiteral("AppNameInWebcapture"), { KLAppInfo::appName() })
                        + QLatin1Char('\n') + formattedWebCaptureString(QStringLiteral("CapturingAddress"), { address }));
    sheet->setCancelButtonText(localizedWebCaptureString(QStringLiteral("CANCEL")));
    // A strong pointer in the connection would keep the controller alive as long as the sheet.
    std::weak_ptr<KLActiveWebBrowserCaptureController> weak = weak_from_this();
    connect(sheet, &QProgressDialog::canceled, this, [weak] {
        if (const auto self = weak.lock())
            self->cancelCapture();
    });
    mProgressWindow = sheet;
    sheet->show();
}

void KLActiveWebBrowserCaptureController::closeProgressUI()
{
    if (QProgressDialog *sheet = mProgressWindow) {
        mProgressWindow = nullptr;
        // QProgressDialog emits canceled when it is closed; while connected, an ordinary end would
        // run cancelCapture().
        sheet->disconnect(this);
        sheet->close();
    }
}
