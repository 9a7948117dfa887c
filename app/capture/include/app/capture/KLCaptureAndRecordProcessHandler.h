#pragma once

#include "app/capture/KLCaptureRequests.h"
#include "app/capture/KLCaptureResultsHandler.h"
#include "app/capture/KLHelperLaunch.h"
#include "app/capture/KLHelperMenuServices.h"
#include "app/capture/KLHelperRecording.h"

#include "shared/appservices/KLHelperStatusMenuLink.h"
#include "shared/appservices/KLService.h"
#include "shared/defaults/KLHelperHotKeyLink.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ipc/LinkProxy.h"
#include "platform/ipc/ServedProtocol.h"

#include <QObject>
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
// beside it), connects to the helper and brings it up to date, answers what
// the helper asks, and at quit either takes the helper along or hands it the
// hot keys, the status item and the saving of captures. Its parts do the
// rest: starting and linking the helper again (KLHelperLaunch), the capture
// requests (KLCaptureRequests), the recording (KLHelperRecording), the
// results (KLCaptureResultsHandler) and the status menu's actions
// (KLHelperMenuServices). What the helper's hot keys need to know of this
// program (its tutorial mode, its external-device recording) it is told as
// it changes, so that a capture from a hot key asks nothing. Registered
// under "CaptureProcessService" while it lives. Main thread only.
class KLCaptureAndRecordProcessHandler : public QObject, public KLHelperHotKeyLink, public KLHelperStatusMenuLink
{
public:
    KLCaptureAndRecordProcessHandler(KLAppInstance &application, KLCaptureProcessDelegate &delegate,
                                     KLCaptureDocumentCreator &documents);
    ~KLCaptureAndRecordProcessHandler() override;

    static const platform::ServedProtocol<KLCaptureAndRecordProcessHandler> &servedProtocol();

    // --- Parts -----------------------------------------------------------------------------
    KLHelperLaunch &launch() { return mLaunch; }
    KLCaptureRequests &captures() { return mCaptures; }
    KLHelperRecording &recording() { return mRecording; }
    KLCaptureResultsHandler &results() { return mResults; }
    KLHelperMenuServices &menuServices() { return mMenuServices; }
    KLCaptureProcessDelegate &delegate() const { return mDelegate; }
    KLAppInstance &application() const { return mApplication; }

    // --- The link ------------------------------------------------------------------------------
    // Vends this program's objects to the helper, once; false when the name is taken.
    bool registerOwnerConnection();
    // The launch's link: brings the helper's settings up to date and tells
    // it that this program runs; false when no helper answers.
    bool linkAtLaunch();
    // Links to a helper that serves, tells it that this program runs and
    // gives it the hot keys; false when no helper answers.
    bool registerConnection();
    bool isHelperLaunched() const { return mProxy.isValid(); }
    const platform::LinkProxy &helperProxy() const { return mProxy; }
    // A call to the helper while the link is valid; NotConnected otherwise.
    platform::Result<QVariant> callHelper(const QString &operation, const QVariantList &arguments = {}) const;
    void tellHelper(const QString &operation, const QVariantList &arguments = {}) const;
    // Hands the helper a request that has no answer and returns at once: this
    // program never waits for the helper's work on it (its hot keys may take
    // the desktop a while). The helper runs it in order with the calls that
    // follow.
    void sendToHelper(const QString &operation, const QVariantList &arguments) const;
    // The helper installs the sound device that recordings need; false without a link.
    bool isDeviceInstallationInProgress() const;
    // The same of the process handler registered under "CaptureProcessService"; false without one.
    static bool isRegisteredHelperInstallingDevice();
    void invokeSecondaryPendingActions();
    // After the library moved: the next recording's settings written again
    // and the helper given the new library location to reach.
    void secureAcces();

    // --- The quit --------------------------------------------------------------------------------
    // Whether the helper goes too (quitHelper) or stays behind.
    void terminateProcess(bool quitHelper);
    void requestForRelaunch();
    // The recording stops because this program quits: its result takes the quick path.
    void stopAfterInitiatingTermination();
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
    void updatePreferenceUI();
    void restartMainAppWithDelay(double seconds);
    void updateSelectionWithDocumentKey(const QVariant &, qint64) {}
    // The helper's document names at quit; the library's names once the organizer gives them.
    void setDocumentNameProvider(std::function<QVariantMap()> provider) { mDocumentNames = std::move(provider); }

private:
    bool connectToHelper();
    void announceLaunchToHelper();
    void clearHelperLink();
    // What the helper's hot keys need of this program, told as it changes.
    void observeStatusForHelper();
    void helperConnectionDied();

    KLAppInstance &mApplication;
    KLCaptureProcessDelegate &mDelegate;
    KLCaptureResultsHandler mResults;
    KLHelperMenuServices mMenuServices;
    KLHelperLaunch mLaunch;
    KLCaptureRequests mCaptures;
    KLHelperRecording mRecording;
    std::shared_ptr<platform::LinkServer> mOwnerServer;
    std::shared_ptr<platform::LinkConnection> mConnection;
    platform::LinkProxy mProxy;
    bool mIsTerminateActionInitiatedFromHelper = false;
    bool mTerminationInitiated = false;
    std::function<QVariantMap()> mDocumentNames;
    std::vector<platform::ObserverToken> mStatusObservers;
    platform::ObserverToken mDeathObserver;
};
