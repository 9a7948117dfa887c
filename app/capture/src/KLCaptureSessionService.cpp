/*
 * Sends capture requests from the main application to the helper through the shared link handler.
 * A request goes out at once, unless the main window is full screen: then the kind is kept in
 * mCaptureMode, the window leaves full screen, and the callback sends the capture. The two mode
 * getters turn stored defaults into the kind to ask for.
 */
#include "app/capture/KLCaptureSessionService.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLCaptureProcessDelegate.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcSession, "pixmosa.capture.session")

} // namespace

// The first call creates the service and registers it under its key, so later calls find that same
// object.
std::shared_ptr<KLCaptureSessionService> KLCaptureSessionService::sessionHandler()
{
    KLAppServices &services = KLAppServices::appServices();
    if (auto service = services.serviceForKey<KLCaptureSessionService>(kCaptureSessionService))
        return service;
    auto service = std::make_shared<KLCaptureSessionService>();
    services.registerServiceObject(service, kCaptureSessionService);
    return service;
}

// Falls back to the registry when the weak pointer has expired. The result can still be null, so
// callers check it.
std::shared_ptr<KLCaptureAndRecordProcessHandler> KLCaptureSessionService::captureProcessHandler() const
{
    if (const auto process = mCaptureProcessHandler.lock())
        return process;
    return KLAppServices::appServices().serviceForKey<KLCaptureAndRecordProcessHandler>(kCaptureProcessService);
}

KLCaptureKind KLCaptureSessionService::fullScreenCaptureMode()
{
    return KLUserDefaults::boolForKey(kTimedCaptureKey) ? KLCaptureKind::TimedFullScreen : KLCaptureKind::FullScreen;
}

KLCaptureKind KLCaptureSessionService::selectionCaptureMode()
{
    bool isNumber = false;
    const int stored = KLUserDefaults::stringForKey(kSelectionCaptureTypeKey).toInt(&isNumber);
    // An empty or non-numeric text, an unknown id, or a kind that is not a selection all end as
    // AreaRectangle.
    const std::optional<KLCaptureKind> kind = isNumber ? captureKindFromId(stored) : std::nullopt;
    return kind && isSelectionCaptureKind(*kind) ? *kind : KLCaptureKind::AreaRectangle;
}

void KLCaptureSessionService::captureWithMode(KLCaptureKind captureMode, const QString &source)
{
    const std::shared_ptr<KLCaptureAndRecordProcessHandler> process = captureProcessHandler();
    if (!process) {
        qCWarning(lcSession).noquote() << source << "asked for capture" << captureKindName(captureMode)
                                       << "with no link to the helper";
        return;
    }
    qCInfo(lcSession).noquote() << source << "asks for capture" << captureKindName(captureMode);
    QWidget *window = process->delegate().mainWindow();
    if (!KLFullScreenExit::isInFullScreen(window) || KLFullScreenExit::isOptionClick()) {
        process->captures().captureWithKind(captureMode);
        return;
    }
    // Stored before the exit starts, because the callback reads it. A further request during the
    // exit replaces both kind and callback, so one capture is sent, with the latest kind.
    mCaptureMode = captureMode;
    mFullScreenExit.exitFullScreen(window, [this] { windowDidExitFullScreen(); });
}

void KLCaptureSessionService::windowDidExitFullScreen()
{
    if (const std::shared_ptr<KLCaptureAndRecordProcessHandler> process = captureProcessHandler())
        process->captures().captureWithKind(mCaptureMode);
}
