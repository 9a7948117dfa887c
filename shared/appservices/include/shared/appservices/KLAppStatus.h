#pragma once

#include "shared/appservices/KLLaunchType.h"

#include <QString>
#include <functional>
#include <memory>

// Posted on the main thread after every change of the status bits, with the status
// as sender and kNewStatusKey carrying the bits passed to the change.
inline const QString kAppStatusChangeNotification = QStringLiteral("KLAppStatusChangeNotification");
inline const QString kNewStatusKey = QStringLiteral("NewStatus");
// Posted on the main thread when the tutorial mode is switched.
inline const QString kTutorialModeChangeNotification = QStringLiteral("KLTutorialModeChangeNotification");

// The working state of a program as a bit set; both programs keep their own.
class KLAppStatus
{
public:
    enum Bit : qint32 {
        Capture = 0x002,
        Update = 0x008,
        WebCaptureLayout = 0x010,
        PrepareRecording = 0x020,
        Recording = 0x040,
        RecordingSession = 0x080,
        Publishing = 0x100,
        ExternalDeviceRecording = 0x200,
        PublishingContinues = 0x400,
    };

    // Told to pause (true) or resume (false) when captures or recording sessions
    // start and end; the window pool installs it.
    using PauseHandler = std::function<void(bool paused)>;
    // Whether the launch has completed; the main application's application class
    // installs it. Without one (the helper) the launch counts as complete.
    using LaunchStageQuery = std::function<bool()>;

    static KLAppStatus &appStatus();
    static KLAppStatus &sharedAppStatus() { return appStatus(); }

    KLAppStatus(const KLAppStatus &) = delete;
    KLAppStatus &operator=(const KLAppStatus &) = delete;

    qint32 getAppStatus() const { return mAppStatus; }
    // Adds the bits.
    void setAppStatus(qint32 bits);
    // Clears the bits; those not set stay clear.
    void resetAppStatus(qint32 bits);
    // Replaces the whole bit set.
    void changeAppStatus(qint32 bits);
    // Each change posts kAppStatusChangeNotification, and may pause or resume the
    // pause handler, only when the bit set really changed.

    bool isPrepareForRecording() const;
    bool isRecording() const;
    bool isRecordingSessionActive() const;
    static bool isPublishInProgress();

    quint64 launchType();
    void updateLaunchType();

    bool tutorialMode() const { return mTutorialMode; }
    // Switches the main window's toolbar off while a tutorial runs, stores the flag
    // and posts kTutorialModeChangeNotification.
    void setTutorialMode(bool on);

    // This program has a modal window, or else the other program has one.
    bool modalStatus() const;
    // This program's main window has a sheet attached, or else the other's has.
    bool modalSheet() const;
    // The same of this program alone.
    static bool hasOwnModalWindow();
    static bool hasOwnAttachedSheet();

    bool isAppLaunchStageComplete() const;
    void setLaunchStageQuery(LaunchStageQuery query) { mLaunchStageQuery = std::move(query); }
    void setPauseHandler(PauseHandler handler) { mPauseHandler = std::move(handler); }

    bool isLaunchConfirmed() const { return mIsLaunchConfirmed; }
    void setIsLaunchConfirmed(bool confirmed) { mIsLaunchConfirmed = confirmed; }

    // Back to the state of a program that has just started: no bits, the
    // launch neither confirmed nor its type read yet; the handlers stay with
    // the objects that installed them. For tests, which play several launches
    // in one process.
    void resetForTesting();

private:
    KLAppStatus() = default;

    void applyChange(qint32 newBits, qint32 passedBits, bool mayPause);
    void postChange(qint32 passedBits) const;
    KLLaunchType &launchTypeRecord();

    qint32 mAppStatus = 0;
    bool mTutorialMode = false;
    bool mIsLaunchConfirmed = false;
    PauseHandler mPauseHandler;
    LaunchStageQuery mLaunchStageQuery;
    std::unique_ptr<KLLaunchType> mLaunchType;
};
