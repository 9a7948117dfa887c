#pragma once

#include "app/capture/KLCaptureResultsHandler.h"
#include "app/capture/KLHelperMenuServices.h"

#include "shared/appservices/KLHelperStatusMenuLink.h"
#include "shared/appservices/KLService.h"
#include "shared/defaults/KLHelperHotKeyLink.h"
#include "shared/records/KLCaptureRequest.h"
#include "shared/records/KLRecordRequest.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ipc/LinkProxy.h"
#include "platform/ipc/ServedProtocol.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class KLAppInstance;
class KLCaptureDocumentCreator;
class KLCaptureProcessDelegate;

namespace platform {
class LinkServer;
}

// The main application's end of the link to the helper: it vends itself to
// the helper as the owner object ("KLCaptureProcessOwner", with the
// application object as "appInstance" and the settings as "userDefaults"
// beside it), ends helpers of other builds by their process ids, starts the
// helper and connects to it (tried again every second), brings the helper's
// settings up to date, sends capture and recording requests, and at quit
// either takes the helper along or hands it the hot keys, the status item and
// the saving of captures. A helper that goes while this program runs is
// started again and linked anew; requests made meanwhile wait for it.
// Registered under "CaptureProcessService" while it lives. Main thread only.
class KLCaptureAndRecordProcessHandler : public QObject, public KLHelperHotKeyLink, public KLHelperStatusMenuLink
{
public:
    static constexpr std::chrono::seconds kConnectDelay { 1 };
    static constexpr int kWorkspaceLaunchAttempts = 3;
    static constexpr int kLoginItemLaunchAttempts = 10;

    using Launcher = std::function<void()>;

    KLCaptureAndRecordProcessHandler(KLAppInstance &application, KLCaptureProcessDelegate &delegate,
                                     KLCaptureDocumentCreator &documents);
    ~KLCaptureAndRecordProcessHandler() override;

    static const platform::ServedProtocol<KLCaptureAndRecordProcessHandler> &servedProtocol();

    // Starts the helper (the launch trigger, once the library is open);
    // completion runs once: when the link is made, or when the attempts ran out.
    void launchProcessWithCompletion(std::function<void()> completion);
    // Starts the helper program; tests replace it.
    void setLauncher(Launcher launcher) { mLauncher = std::move(launcher); }
    void registerConnectionWithInfo(bool helperWasRunning);
    // Links to a helper that serves, tells it that this program runs and
    // gives it the hot keys; false when no helper answers.
    bool registerConnection();
    // Links to the helper again, starting it when none runs: tried once a
    // second, as often as at the launch. Requests made meanwhile wait for it.
    void verifyConnection();
    bool isHelperLaunched() const { return mProxy.isValid(); }
    const platform::LinkProxy &helperProxy() const { return mProxy; }
    int connectionTolerance() const { return mConnectionTolerance; }

    // Requests to the helper.
    void captureWithKind(KLCaptureKind kind);
    void initiateRecordingForType(KLRecordKind kind);
    void stopRecording();
    // The recording stops because this program quits: its result takes the quick path.
    void stopAfterInitiatingTermination();
    void cancelRecording();
    void pauseRecording();
    void resumeRecording();
    void invokeSecondaryPendingActions();
    // After the library moved: the next recording's settings written again
    // and the helper given the new library location to reach.
    void secureAcces();

    // The quit: whether the helper goes too (quitHelper) or stays behind.
    void terminateProcess(bool quitHelper);
    void requestForRelaunch();
    bool isTerminateActionInitiatedFromHelper() const { return mIsTerminateActionInitiatedFromHelper; }
    void setTerminateActionInitiatedFromHelper(bool fromHelper) { mIsTerminateActionInitiatedFromHelper = fromHelper; }
    bool isTerminationInitiated() const { return mTerminationInitiated; }

    // KLHelperHotKeyLink.
    bool showHotKeyAlert() override;
    void registerHotkeysInHelper() override;
    void setHotkeyEditingMode(bool editing) override;
    // KLHelperStatusMenuLink.
    void activateStatusMenu() override;
    void removeStatusMenu() override;

    // A call to the helper while the link is valid; NotConnected otherwise.
    platform::Result<QVariant> callHelper(const QString &operation, const QVariantList &arguments = {}) const;
    void tellHelper(const QString &operation, const QVariantList &arguments = {}) const;
    // The helper installs the sound device that recordings need; false without a link.
    bool isDeviceInstallationInProgress() const;
    // The same of the process handler registered under "CaptureProcessService"; false without one.
    static bool isRegisteredHelperInstallingDevice();

    // --- Served to the helper --------------------------------------------------------------
    qint64 getAppStatus() const;
    qint64 launchType() const;
    bool statusMenuIRequired() const;
    void processIsHidden();
    void processIsUnhidden();
    void processWillTerminate();
    void resetAppStatus(qint32 bits);
    QString packageLocation() const;
    QVariantMap documentNameList() const;
    void showAllWindow();
    void setOptionkeyIsPressed(bool pressed) { mOptionKeyIsPressed = pressed; }
    // The helper starts a capture of its own (its hot key or status menu):
    // this program gets out of the way as for one of its own requests.
    platform::Error captureWillBeginWithId(qint32 captureId, const QVariant &captureInfo, bool keepWindows);
    void updatePreferenceUI();
    void restartMainAppWithDelay(double seconds);
    void updateSelectionWithDocumentKey(const QVariant &, qint64) {}

    // The kind of the capture under way; none between captures.
    std::optional<KLCaptureKind> lastCaptureMode() const { return mLastCaptureMode; }
    void clearLastCaptureMode() { mLastCaptureMode.reset(); }
    KLCaptureProcessDelegate &delegate() const { return mDelegate; }
    KLAppInstance &application() const { return mApplication; }
    KLCaptureResultsHandler &results() { return mResults; }
    KLHelperMenuServices &menuServices() { return mMenuServices; }
    // The helper's document names at quit; the library's names once the organizer gives them.
    void setDocumentNameProvider(std::function<QVariantMap()> provider) { mDocumentNames = std::move(provider); }

private:
    // What waits for the link: sent once the helper answers, given up when it does not.
    struct WaitingRequest
    {
        std::function<void()> send;
        std::function<void()> giveUp;
    };

    bool registerOwnerConnection();
    bool connectToHelper();
    void launchHelperWithCompletionHandler(std::function<void()> completion);
    void handlePostHelperLaunchTask(bool helperWasRunning);
    void retryConnection(bool helperWasRunning);
    void putUpHelperLaunchPermissionAlert();
    void completeLaunch();
    void announceLaunchToHelper();
    void startHelper();
    void relinkAttempt();
    void endRelink(bool linked);
    void whenLinked(WaitingRequest request);
    void sendCapture(KLCaptureKind kind);
    void captureNotSent();
    void recordingPropertiesFromUserdefaults();
    void clearHelperLink();
    void appStatusChanged(const platform::Notification &notification);
    void helperConnectionDied();
    void endCaptureLostWithHelper();
    void endCaptureWithoutResult();
    // Holds the capture bit for a capture of kind and hides the windows,
    // unless keepWindows.
    void getOutOfTheWay(KLCaptureKind kind, bool keepWindows);

    KLAppInstance &mApplication;
    KLCaptureProcessDelegate &mDelegate;
    KLCaptureResultsHandler mResults;
    KLHelperMenuServices mMenuServices;
    std::shared_ptr<platform::LinkServer> mOwnerServer;
    std::shared_ptr<platform::LinkConnection> mConnection;
    platform::LinkProxy mProxy;
    std::optional<KLCaptureKind> mLastCaptureMode;
    bool mOptionKeyIsPressed = false;
    bool mIsTerminateActionInitiatedFromHelper = false;
    bool mTerminationInitiated = false;
    std::function<void()> mCompletionHandler;
    int mConnectionTolerance = 0;
    bool mRelinking = false;
    int mRelinkAttempts = 0;
    std::vector<WaitingRequest> mWaitingRequests;
    Launcher mLauncher;
    std::function<QVariantMap()> mDocumentNames;
    QPointer<QWidget> mAppWindow;
    platform::ObserverToken mStatusObserver;
    platform::ObserverToken mDeathObserver;
};
