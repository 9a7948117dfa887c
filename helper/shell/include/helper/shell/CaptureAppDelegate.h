#pragma once

#include "helper/capture/KLCaptureController.h"
#include "helper/capture/KLCaptureControllerDelegate.h"
#include "helper/capture/KLRecorderController.h"
#include "helper/capture/KLResultRouter.h"
#include "helper/link/KLMainAppLink.h"
#include "helper/shell/KLEarlierProductCheck.h"
#include "helper/shell/KLFrontApplication.h"
#include "helper/shell/KLHelperUsageCounters.h"
#include "helper/shell/KLRunningApplications.h"
#include "helper/status/KLStatusMenuController.h"
#include "helper/status/KLStatusMenuDelegate.h"

#include "shared/records/KLCaptureRequest.h"
#include "shared/records/KLRecordingState.h"

#include "platform/capture/ActiveWindow.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ipc/ServedProtocol.h"
#include "platform/system/ProcessTerminator.h"

#include <QDateTime>
#include <QKeySequence>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class KLApplication;
class KLCaptureSaver;
class KLHelperHotkeyHandler;

namespace platform {
class GlobalHotKeys;
}

// The helper's application delegate and its root object on the link
// ("KLCaptureAndRecordProtocol"): its start and end, its end of the link to
// the main application (connected, handed over, ended), every operation it
// serves, the capture controller's and the recorder's delegate, the status
// item's owner and the receiver of the hot keys. Results go where
// KLResultRouter sends them. Main thread only.
class CaptureAppDelegate : public QObject,
                           public KLCaptureControllerDelegate,
                           public KLVideoDelegate,
                           public KLStatusMenuDelegate
{
public:
    static constexpr std::chrono::seconds kAppEnableDelay { 3 };
    static constexpr std::chrono::milliseconds kReplayDelay { 100 };
    static constexpr std::chrono::seconds kPermissionHintDelay { 1 };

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

    // --- State -------------------------------------------------------------------------
    KLMainAppLink &link() { return mLink; }
    KLStatusMenuController &statusMenu() { return mStatusMenu; }
    KLCaptureController &captureController() { return mCaptureController; }
    KLResultRouter &router() { return mRouter; }
    KLHelperHotkeyHandler *hotKeyHandler() const { return mHotKeyHandler.get(); }
    KLCaptureSaver *saveHandler() const { return mSaveHandler.get(); }
    // The kind of the capture under way; none between captures.
    std::optional<KLCaptureKind> captureMode() const { return mCaptureMode; }
    const KLRecordingStateMachine &recording() const { return mRecording; }
    bool appEnabled() const override { return mAppEnabled; }
    void setAppEnabled(bool enabled) { mAppEnabled = enabled; }

    // --- KLCaptureAndRecordProtocol ---------------------------------------------------
    // The main application's requests, refused when they name no kind.
    platform::Error startCaptureWithId(qint32 captureId, const QVariant &captureInfo);
    platform::Error startRecordingWithId(qint32 recordId, const QVariant &recordingInfo);
    void startCapture(const KLCaptureRequest &request);
    void startRecording(const KLRecordRequest &request);
    void stopAndSaveRecording() override;
    void cancelRecording() override;
    void pauseRecording() override;
    void resumeRecording() override;
    qint32 recordingState() const;
    bool isDeviceInstallationInProgress() const override;
    bool isRecoringPanelVisible() const;
    void bringRecordingPanelFront();
    void stopConnection();
    qint64 getAppStatus() const;
    void updateAppStatus(qint32 bits);
    bool isUIElementEnabled() const { return true; }
    void showHotKeyAlert();
    void startHandlingHotKeyWithInfo(const QVariantList &hotKeys, bool isAuthenticated);
    void setHotkeyEditingMode(bool editing);
    void turnOffHotKeys();
    void turnOnHotKeys();
    void applicationIsHidden();
    void applicationIsUnhidden();
    void kelvanoIsDeactive() { mCaptureController.kelvanoIsDeactive(); }
    bool isInTimedCaptureMode() const { return mCaptureController.isInTimedCaptureMode(); }
    void handleEvent(qint64 event);
    void removeStatusMenu() { mStatusMenu.removeStatusMenu(); }
    void activateStatusMenu() { mStatusMenu.activateStatusMenu(); }
    void parentAppDidLaunch();
    void parentAppWillTerminate();
    void relaunchKelvano() { mLink.relaunchWhenMainAppHasQuit(); }
    void setAppParams(const QVariant &) {}
    void setLaunchType(qint64) {}
    void changePackageLocation(const QString &path);
    void externalDeviceRecordingDidBegin();
    void externalDeviceRecordingDidEnd();
    void didAppWindowBecomeKeyWindow();
    void secureAcess() {}
    void invokeSecondaryPendingActions();
    // The main application wrote these images into the library: their calls leave the queue.
    void capturesWereKept(const QVariantList &identifiers);
    void didReceiveInterAppNotification(const QVariantMap &notification);

    // --- Hot keys ------------------------------------------------------------------------
    // The action of the hot key at index, as its status-menu item would.
    void handleAction(int index);

    // --- KLCaptureControllerDelegate -----------------------------------------------------
    void captureDidEndWithInfo(const KLCaptureResult &result) override;
    void captureDidEndWithImage(const KLCaptureImage &image) override;
    void captureDidEndWithError(const platform::Error &error) override;
    void captureDidCancelled() override;
    void showAllWindow() override;

    // --- KLVideoDelegate -----------------------------------------------------------------
    void recordingDidBegin() override;
    void recordingDidEnterBlockingMode() override;
    void recordingDidEndWithInfo(const KLRecordingResult &result) override;
    void recordingDidEndwithError(const QVariantMap &errorInfo) override;
    void recordDidCancelled() override;

    // --- KLStatusMenuDelegate ------------------------------------------------------------
    void rememberActiveApplication(bool evenTheSuitesOwn) override
    {
        mFrontApplication.rememberActiveApplication(evenTheSuitesOwn);
    }
    void startCapture(KLCaptureKind kind, bool keepWindows) override;
    void startRecordingIntoLibrary(KLRecordKind kind) override;
    bool canRecordScreen() const override { return bool(mMakeRecorder); }
    void quitHelper() override { quitPixmosaHelper(false, false); }

private:
    void clearConnection();
    void dropHotKeyHandler();
    void makeSaveHandler(const QStringList &documentNames);
    void endSaving();
    void observeHelperNotifications();
    void appStatusChanged(const platform::Notification &notification);
    void updateDocumentSelectionIfRequired();
    void startPostLaunchServices();
    void showStatusMenuAfterRecording(bool statusItemRequiredFallback);
    bool statusMenuRequired();
    void endRecording();
    // Moves the recording on and mirrors its state into the status bits;
    // false when the event has no place in the state.
    bool advanceRecording(KLRecordingEvent event);
    void applyRecordingStatus();
    // Lets the recorder go once the call that ended its recording has returned.
    void dropRecorder();
    // A frozen or full screen capture of the kind runs already.
    bool isUnderWay(KLCaptureKind kind) const;
    // Without it, the capture ends as cancelled and the user is shown why.
    bool hasScreenAccess();
    // The previous selection mode is the stored selection (the rectangle without one).
    static KLCaptureKind startingKind(KLCaptureKind kind);
    void beginCapture(KLCaptureKind kind);
    void terminateNow();
    // The capture is over: no capture mode, and the helper ends if the main application went meanwhile.
    void endCaptureMode();
    // A few seconds after the start: the earlier product may not run beside the helper.
    void handleLaunchTasks();
    bool isTutorialModeOnAnywhere();

    KLApplication &mApplication;
    KLMainAppLink mLink;
    KLCaptureController mCaptureController;
    KLResultRouter mRouter;
    KLStatusMenuController mStatusMenu;
    KLHelperUsageCounters mUsage;
    platform::GlobalHotKeys *mHotKeys;
    SaverFactory mMakeSaver;
    KLRecorderFactory mMakeRecorder;
    std::unique_ptr<KLHelperHotkeyHandler> mHotKeyHandler;
    std::unique_ptr<KLCaptureSaver> mSaveHandler;
    std::unique_ptr<KLRecorderController> mRecordController;
    std::function<void()> mTerminate;
    platform::ActiveWindow mActiveWindow;
    KLEarlierProductCheck mEarlierProduct { KLRunningApplications::processesWithBundleIdentifiers,
                                            [](qint64 pid) { return platform::ProcessTerminator::terminate(pid); } };
    // Watches from the start which application was in front.
    KLFrontApplication mFrontApplication { mActiveWindow, KLRunningApplications::bundleIdentifierOfProcess };

    bool mAppEnabled = false;
    std::optional<KLCaptureKind> mCaptureMode;
    // The main application went while a capture ran: the helper ends once the capture is kept.
    bool mQuitAfterCapture = false;
    KLRecordingStateMachine mRecording;
    qint64 mRecordedDuration = 0;
    QDateTime mRecordingPauseDate;
    QKeySequence mParkedQuitShortcut;
    bool mQuitShortcutParked = false;
    QTimer mAppEnableTimer;
    platform::ObserverToken mAppStatusObserver;
};
