#pragma once

#include "helper/capture/KLRecorderController.h"
#include "helper/capture/KLResultRouter.h"
#include "helper/link/KLMainAppLink.h"
#include "helper/shell/KLEarlierProductCheck.h"
#include "helper/shell/KLFrontApplication.h"
#include "helper/shell/KLHelperCaptures.h"
#include "helper/shell/KLHelperCommands.h"
#include "helper/shell/KLHelperHotKeys.h"
#include "helper/shell/KLHelperRecordings.h"
#include "helper/shell/KLHelperUsageCounters.h"
#include "helper/shell/KLRunningApplications.h"
#include "helper/status/KLStatusMenuController.h"
#include "helper/status/KLStatusMenuDelegate.h"

#include "platform/capture/ActiveWindow.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ipc/ServedProtocol.h"
#include "platform/system/ProcessTerminator.h"

#include <QKeySequence>
#include <QObject>
#include <functional>
#include <memory>

class KLApplication;
class KLAudioDeviceHandler;
class KLCaptureSaver;

namespace platform {
class GlobalHotKeys;
}

// The helper's application delegate and its root object on the link
// ("KLCaptureAndRecordProtocol"): its start and end, its end of the link to
// the main application (connected, handed over, ended) and the operations it
// serves, the owner of the status item. The work is its parts': the captures
// (KLHelperCaptures), the recordings (KLHelperRecordings) and the hot keys
// (KLHelperHotKeys) and the commands of the command line (KLHelperCommands);
// the served operations go straight to them. Results go
// where KLResultRouter sends them. Main thread only.
class CaptureAppDelegate : public QObject, public KLStatusMenuDelegate
{
public:
    static constexpr std::chrono::milliseconds kReplayDelay { 100 };

    // Makes a saver of the library while the main application is away, given
    // the names the library holds; may answer null (nothing saves then, and
    // results wait for the main application).
    using SaverFactory = std::function<std::unique_ptr<KLCaptureSaver>(const QStringList &documentNames)>;

    struct Collaborators
    {
        KLPendingActionQueue queue;
        platform::GlobalHotKeys *hotKeys = nullptr;
        SaverFactory makeSaver;
        KLRecorderFactory makeRecorder;
        KLHelperUsageCounters::Poster postEvent;
    };

    CaptureAppDelegate(KLApplication &application, Collaborators collaborators);
    ~CaptureAppDelegate() override;

    // The served operations of the root object.
    static const platform::ServedProtocol<CaptureAppDelegate> &servedProtocol();

    // --- Life cycle -----------------------------------------------------------------
    // Whether the main application runs: null when it does, NotRegistered
    // when it does not (a helper started without it starts it and ends), and
    // another link error when the link cannot work at all.
    static platform::Error confirmRun();
    // Serves the root object and sets the helper up; NameInUse when another
    // helper of this build serves already (this one should end).
    [[nodiscard]] platform::Error applicationDidFinishLaunching();
    void doInitialization();
    void applicationWillTerminate();
    // The user's quit: the connected main application decides; refused while
    // a recording runs without it.
    void quitPixmosaHelper(bool direct, bool forceAlert);
    // Told to end the process (tests replace the quit of the event loop).
    void setTerminator(std::function<void()> terminator) { mTerminate = std::move(terminator); }

    // --- Parts -------------------------------------------------------------------------
    KLMainAppLink &link() { return mLink; }
    KLStatusMenuController &statusMenu() { return mStatusMenu; }
    KLHelperCaptures &captures() { return mCaptures; }
    KLCaptureController &captureController() { return mCaptures.controller(); }
    KLHelperRecordings &recordings() { return mRecordings; }
    KLHelperHotKeys &hotKeys() { return mHotKeys; }
    KLHelperCommands &commands() { return mCommands; }
    KLCaptureSaver *saveHandler() const { return mSaveHandler.get(); }

    // --- KLCaptureAndRecordProtocol: the link and the program ------------------------------
    bool isUIElementEnabled() const { return true; }
    void stopConnection();
    void mainApplicationDied();
    qint64 getAppStatus() const;
    void updateAppStatus(qint32 bits);
    void applicationIsHidden();
    void applicationIsUnhidden();
    void parentAppDidLaunch();
    void parentAppWillTerminate();
    void setAppParams(const QVariant &) {}
    void setLaunchType(qint64) {}
    void changePackageLocation(const QString &path);
    void didAppWindowBecomeKeyWindow();
    void secureAcess() {}
    void invokeSecondaryPendingActions();
    // The main application wrote these images into the library: their calls leave the queue.
    void capturesWereKept(const QVariantList &identifiers);
    void didReceiveInterAppNotification(const QVariantMap &notification);

    // --- KLStatusMenuDelegate ------------------------------------------------------------
    bool appEnabled() const override { return mHotKeys.appEnabled(); }
    bool isDeviceInstallationInProgress() const override { return mRecordings.isDeviceInstallationInProgress(); }
    bool canRecordScreen() const override { return mRecordings.canRecordScreen(); }
    void rememberActiveApplication(bool evenTheSuitesOwn) override
    {
        mFrontApplication.rememberActiveApplication(evenTheSuitesOwn);
    }
    void startCapture(KLCaptureKind kind, bool keepWindows) override { mCaptures.startCapture(kind, keepWindows); }
    void startRecordingIntoLibrary(KLRecordKind kind) override { mRecordings.startRecording(KLRecordRequest { kind, std::nullopt }); }
    void quitHelper() override { quitPixmosaHelper(false, false); }
    void stopAndSaveRecording() override { mRecordings.stopAndSaveRecording(); }
    void pauseRecording() override { mRecordings.pauseRecording(); }
    void resumeRecording() override { mRecordings.resumeRecording(); }
    void cancelRecording() override { mRecordings.cancelRecording(); }

private:
    void clearConnection();
    void makeSaveHandler(const QStringList &documentNames);
    void endSaving();
    void observeHelperNotifications();
    void updateDocumentSelectionIfRequired();
    void terminateNow();
    // A capture is over: the helper ends if the main application went meanwhile.
    void captureDidEnd();
    // A few seconds after the start: the earlier product may not run beside the helper.
    void handleLaunchTasks();

    KLApplication &mApplication;
    KLMainAppLink mLink;
    KLResultRouter mRouter;
    KLStatusMenuController mStatusMenu;
    KLHelperUsageCounters mUsage;
    platform::ActiveWindow mActiveWindow;
    // Watches from the start which application was in front.
    KLFrontApplication mFrontApplication { mActiveWindow, KLRunningApplications::bundleIdentifierOfProcess };
    KLHelperCaptures mCaptures;
    KLHelperRecordings mRecordings;
    KLHelperHotKeys mHotKeys;
    KLHelperCommands mCommands { mHotKeys };
    SaverFactory mMakeSaver;
    std::unique_ptr<KLCaptureSaver> mSaveHandler;
    std::function<void()> mTerminate;
    // Guards the default output from the initialisation on.
    std::unique_ptr<KLAudioDeviceHandler> mOutputGuard;
    KLEarlierProductCheck mEarlierProduct { KLRunningApplications::processesWithBundleIdentifiers,
                                            [](qint64 pid) { return platform::ProcessTerminator::terminate(pid); } };

    // The main application went while a capture ran: the helper ends once the capture is kept.
    bool mQuitAfterCapture = false;
    QKeySequence mParkedQuitShortcut;
    bool mQuitShortcutParked = false;
    platform::ObserverToken mAppStatusObserver;
};
