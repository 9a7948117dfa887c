/*
 * Starts screen captures in the helper and gets this program's windows out of the picture first.
 * captureWithKind hides them, waits until the screen has cleared and the helper is linked, and
 * then lets sendCapture make the call; if that fails, captureNotSent brings the window back and
 * shows an alert. A capture the helper begins itself enters through captureWillBeginWithId and
 * shares the hiding step. The last capture kind is kept until a result, an error or a new link
 * clears it.
 */
#include "app/capture/KLCaptureRequests.h"

#include "KLCaptureStrings.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLCaptureProcessDelegate.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLUserPreferences.h"
#include "shared/records/KLCaptureRequest.h"
#include "shared/records/KLLinkOperations.h"

#include "platform/foundation/NotificationCenter.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWidget>
#include <QWindow>

namespace {

Q_LOGGING_CATEGORY(lcRequests, "pixmosa.app.capture")

const QString kMainWindowDidHide = QStringLiteral("MainWindowDidHideNotification");
const QString kPreferenceWindowDidHide = QStringLiteral("PreferenceWindowDidHideNotification");

// This program's windows on the screen.
QList<quint32> shownWindows()
{
    QList<quint32> shown;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // handle() is tested before winId(), because winId() would create a native window for a
        // QWindow that has none.
        if (window->isVisible() && window->handle())
            shown.append(quint32(window->winId()));
    }
    return shown;
}

} // namespace

KLCaptureRequests::KLCaptureRequests(KLCaptureAndRecordProcessHandler &process) : mProcess(process)
{
}

void KLCaptureRequests::getOutOfTheWay(KLCaptureKind kind, bool keepWindows)
{
    // A menu capture does not hold the capture bit.
    if (kind == KLCaptureKind::MenuCapture || kind == KLCaptureKind::MenuCaptureSecondStep)
        mProcess.results().captureDidEnd();
    else
        mProcess.results().captureWillBegin();
    // Remembered even if the windows stay, since endCaptureWithoutResult shows this window again.
    // The notifications below are also posted in both cases.
    mAppWindow = mProcess.delegate().mainWindow();
    if (!keepWindows && mAppWindow)
        mAppWindow->hide();
    platform::NotificationCenter::defaultCenter().post(kMainWindowDidHide, &mProcess);
    platform::NotificationCenter::defaultCenter().post(kPreferenceWindowDidHide, &mProcess);
    mLastCaptureMode = kind;
}

platform::Error KLCaptureRequests::captureWillBeginWithId(qint32 captureId, const QVariant &captureInfo, bool keepWindows)
{
    const platform::Result<KLCaptureRequest> request
        = KLCaptureRequest::fromPropertyList(QVariantList { qint64(captureId), captureInfo });
    // Refused before anything changes: no window is hidden and no status bit is set for a
    // malformed request.
    if (!request) {
        qCWarning(lcRequests).noquote() << "refused the helper's capture:" << request.error().localizedDescription();
        return request.error();
    }
    qCInfo(lcRequests).noquote() << "the helper takes capture" << captureKindName(request->kind) << "of its own";
    getOutOfTheWay(request->kind, keepWindows);
    return {};
}

void KLCaptureRequests::captureWithKind(KLCaptureKind kind)
{
    if (!mProcess.isHelperLaunched())
        mProcess.launch().verifyConnection();
    // The option key counts for one capture. It is used up here, even if the request is turned
    // down just below.
    const bool keepWindows = std::exchange(mOptionKeyIsPressed, false);
    // Asking again for the full screen kind that is already under way is ignored. Other kinds may
    // be repeated.
    const bool sameFullScreen = isFullScreenCaptureKind(kind) && mLastCaptureMode == kind;
    if ((KLAppStatus::appStatus().getAppStatus() & KLAppStatus::PrepareRecording) || sameFullScreen)
        return;
    if (kind == KLCaptureKind::MenuCapture) {
        // Without the menu preferences no capture starts, and no window has been hidden yet.
        if (!KLUserPreferences::checkIfMenuPreferenceIsSet()) {
            mProcess.results().captureDidEnd();
            return;
        }
        // With another program in front and the helper linked, the menu capture goes straight to
        // its second step.
        if (!mProcess.delegate().isActive() && mProcess.isHelperLaunched())
            kind = KLCaptureKind::MenuCaptureSecondStep;
    }
    // Followed from before they are hidden until the screen shows what lay below them.
    mLeaving = screenClearance().watch(keepWindows ? QList<quint32>() : shownWindows());
    getOutOfTheWay(kind, keepWindows);
    // A helper that is being started again is waited for.
    mLeaving->whenCleared(kWindowsLeaveLimit, [this, kind](bool) {
        mLeaving.reset();
        // The outcome of the wait is ignored, so the capture goes on even if the windows did not
        // clear. If no link comes about, captureNotSent undoes the hiding.
        mProcess.launch().whenLinked({ [this, kind] { sendCapture(kind); }, [this] { captureNotSent(); } });
    });
}

platform::ScreenClearance &KLCaptureRequests::screenClearance()
{
    if (!mClearance)
        mClearance = platform::ScreenClearance::load();
    return *mClearance;
}

void KLCaptureRequests::sendCapture(KLCaptureKind kind)
{
    // A helper linked again meanwhile has cleared the capture under way.
    mLastCaptureMode = kind;
    // The request carries a kind but no further information, hence std::nullopt.
    if (mProcess.callHelper(KLHelperOperations::kStartCapture, KLCaptureRequest { kind, std::nullopt }.toPropertyList())) {
        qCInfo(lcRequests).noquote() << "the helper takes capture" << captureKindName(kind);
        return;
    }
    captureNotSent();
}

void KLCaptureRequests::captureNotSent()
{
    qCWarning(lcRequests).noquote() << "the capture request did not reach the helper";
    // The window and the status are restored before the alert is posted.
    endCaptureWithoutResult();
    KLAlertPresenter::post(KLAlertRequest { localizedCaptureString(QStringLiteral("Error")),
                                            formattedCaptureString(QStringLiteral("CaptureNotSent"), { KLAppInfo::appName() }),
                                            localizedCaptureString(QStringLiteral("OK")),
                                            {},
                                            {},
                                            false });
}

void KLCaptureRequests::endCaptureLostWithHelper()
{
    // The helper's own notice and the death of the link can both lead here. The first call clears
    // the capture bit, so the second does nothing.
    if (!(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture))
        return;
    qCInfo(lcRequests).noquote() << "the capture ended with the helper";
    endCaptureWithoutResult();
}

void KLCaptureRequests::endCaptureWithoutResult()
{
    if (mAppWindow)
        mAppWindow->show();
    mProcess.results().captureDidEnd();
    // Without this reset, the next request for the same full screen kind would be ignored as a
    // repetition.
    mLastCaptureMode.reset();
}
