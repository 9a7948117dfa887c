/*
 * Runs a recording as the user meets it: checks that one may start, leaves full screen, posts the
 * start, pause, resume and stop notifications, and shows the alerts. Whether a session runs or is
 * paused is kept in the process handler's recording() and read from there each time.
 * startSession() prepares that state first, and the helper's recording follows, after the window
 * has left full screen where that is needed. Ends come back through didEndSession(), which
 * KLHelperRecording calls. A watch on the login session stops the recording when the user is
 * switched away.
 */
#include "app/capture/KLRecordSessionService.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLCaptureProcessDelegate.h"

#include "KLCaptureStrings.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/records/KLLinkOperations.h"

#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcRecordSession, "pixmosa.capture.record")

bool hasBit(qint32 bit)
{
    return KLAppStatus::appStatus().getAppStatus() & bit;
}

void post(const QString &name)
{
    platform::NotificationCenter::defaultCenter().post(name);
}

} // namespace

std::shared_ptr<KLRecordSessionService> KLRecordSessionService::sessionHandler()
{
    KLAppServices &services = KLAppServices::appServices();
    if (auto service = services.serviceForKey<KLRecordSessionService>(kRecordSessionService))
        return service;
    auto service = std::make_shared<KLRecordSessionService>();
    // Set before the service is registered, so whoever finds it there finds the flag set.
    service->setExitFullScreen(true);
    services.registerServiceObject(service, kRecordSessionService);
    return service;
}

std::shared_ptr<KLCaptureAndRecordProcessHandler> KLRecordSessionService::processHandler() const
{
    // The handler is held weakly; when it is gone or was not set, the registered one is used. That
    // can be null too, so callers check.
    if (const auto process = mCaptureProcessHandler.lock())
        return process;
    return KLAppServices::appServices().serviceForKey<KLCaptureAndRecordProcessHandler>(kCaptureProcessService);
}

bool KLRecordSessionService::isSessionRunning() const
{
    const auto process = processHandler();
    return process && process->recording().isSessionRunning();
}

bool KLRecordSessionService::isSessionPaused() const
{
    const auto process = processHandler();
    return process && process->recording().isPaused();
}

void KLRecordSessionService::startSession()
{
    if (hasBit(KLAppStatus::Capture) || isSessionRunning())
        return;
    const std::shared_ptr<KLCaptureAndRecordProcessHandler> process = processHandler();
    if (!process)
        return;
    // Checked before anything changes: an unknown type leaves the recording state and the status
    // as they were.
    const std::optional<KLRecordKind> kind = recordKindFromId(mRecordType);
    if (!kind) {
        qCWarning(lcRecordSession).noquote() << "no recording has the type" << mRecordType;
        return;
    }
    // A refusal has to come before didStartSession(), or a start would be announced for a
    // recording that does not follow.
    if (!process->recording().prepare(*kind))
        return;
    // A mark left from an earlier session would make didEndSession() keep this session's watch and
    // blame a user switch for its end.
    mUserSwitched = false;
    didStartSession();
    QWidget *window = process->delegate().mainWindow();
    // An option click starts the recording at once and leaves the window in full screen.
    if (!KLFullScreenExit::isInFullScreen(window) || KLFullScreenExit::isOptionClick()) {
        initiateRecording(*kind);
        return;
    }
    mFullScreenExit.exitFullScreen(window, [this, kind = *kind] { initiateRecording(kind); });
}

void KLRecordSessionService::didStartSession()
{
    mLoginSession = platform::LoginSession::forThisProcess([this](bool active) { userSwitched(active); });
    if (const auto process = processHandler())
        process->tellHelper(KLHelperOperations::kActivateStatusMenu);
    post(kStartNotification);
}

void KLRecordSessionService::initiateRecording(KLRecordKind kind)
{
    if (const auto process = processHandler())
        process->recording().initiateRecordingForType(kind);
}

void KLRecordSessionService::endSession()
{
    // When the stop ends the session, the stop notification is posted from within this call,
    // through handle() and didEndSession().
    if (const auto process = processHandler())
        process->recording().stopRecording();
}

void KLRecordSessionService::cancelSession()
{
    if (const auto process = processHandler())
        process->recording().cancelRecording();
}

void KLRecordSessionService::pauseSession()
{
    const auto process = processHandler();
    if (!process)
        return;
    process->recording().pauseRecording();
    // pauseRecording() returns nothing, so the state afterwards tells whether to announce the
    // pause.
    if (process->recording().isPaused())
        post(kPauseNotification);
}

void KLRecordSessionService::resumeSession()
{
    const auto process = processHandler();
    if (!process)
        return;
    process->recording().resumeRecording();
    if (!process->recording().isPaused())
        post(kResumeNotification);
}

void KLRecordSessionService::terminateSession()
{
    if (const auto process = processHandler())
        process->stopAfterInitiatingTermination();
}

void KLRecordSessionService::didEndSession()
{
    post(kStopNotification);
    // After a switch to another user the session is watched until the user
    // is back, to tell why the recording stopped.
    if (!mUserSwitched)
        stopWatchingLoginSession();
}

void KLRecordSessionService::stopWatchingLoginSession()
{
    // Its change may be what is being handled now.
    std::shared_ptr<platform::LoginSession> watched(std::move(mLoginSession));
    // The lambda keeps a reference, so the watch outlives this call and goes a turn of the event
    // loop later, after its own callback has returned. mLoginSession is empty at once.
    if (watched)
        QTimer::singleShot(0, qApp, [watched] {});
}

bool KLRecordSessionService::showRecordingError(qint64 code, const QString &diskFullMessageKey)
{
    const KLAppStatus &status = KLAppStatus::appStatus();
    // False tells the caller that nothing was shown; audioRecordingError() then does not cancel
    // the session.
    if (status.modalSheet() || status.modalStatus())
        return false;
    KLAlertRequest alert;
    if (code == kDiskFullMovieError) {
        alert.messageText = formattedCaptureString(QStringLiteral("MovieDiskFullErrorTitle"), { KLAppInfo::appName() });
        alert.informativeText = localizedCaptureString(diskFullMessageKey);
    } else if (code == kNothingRecordedMovieError) {
        alert.messageText = localizedCaptureString(QStringLiteral("MovieNotStartedTitle"));
        alert.informativeText = localizedCaptureString(QStringLiteral("MovieNotStartedMessage"));
    } else {
        alert.messageText = localizedCaptureString(QStringLiteral("MovieErrorTitle"));
        alert.informativeText = formattedCaptureString(QStringLiteral("MovieErrorMessage"), { code });
    }
    alert.defaultButton = localizedCaptureString(QStringLiteral("OK"));
    const auto process = processHandler();
    // Without a process handler the alert is not made a sheet.
    alert.asSheetOnMainWindow = process && process->delegate().isActive();
    KLAlertPresenter::post(alert);
    return true;
}

// No other end follows a failure: the session ended also when another sheet
// or modal window keeps the alert from showing, or no later recording could start.
void KLRecordSessionService::didEndSessionWithError(qint64 code)
{
    showRecordingError(code, QStringLiteral("DiskFullErrorMessage"));
}

void KLRecordSessionService::audioRecordingError(qint64 code)
{
    // Queued, so the alert and the cancel run from the application's event loop and not inside the
    // reporting call, whatever thread that is on.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this, code] {
            if (showRecordingError(code, QStringLiteral("MovieDiskFullErrorMessage")))
                cancelSession();
        },
        Qt::QueuedConnection);
}

void KLRecordSessionService::userSwitched(bool active)
{
    if (!active && hasBit(KLAppStatus::Recording)) {
        // Set before endSession(), which can reach didEndSession() before it returns; without the
        // mark the watch would be dropped there and the user's return would go unnoticed.
        mUserSwitched = true;
        endSession();
        return;
    }
    if (active && mUserSwitched) {
        KLAlertRequest alert;
        alert.messageText = localizedCaptureString(QStringLiteral("USER_SWITCH_ERROR_TITLE"));
        alert.informativeText = formattedCaptureString(QStringLiteral("USER_SWITCH_ERROR_MSG"), { KLAppInfo::appName() });
        alert.defaultButton = localizedCaptureString(QStringLiteral("OK"));
        alert.asSheetOnMainWindow = true;
        KLAlertPresenter::show(alert);
        mUserSwitched = false;
        // A session running by now still needs the watch; otherwise it is dropped here, since
        // didEndSession() kept it for the user's return.
        if (!isSessionRunning())
            stopWatchingLoginSession();
    }
}
