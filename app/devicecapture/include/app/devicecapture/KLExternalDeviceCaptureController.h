#pragma once

#include "app/mainwindow/KLCaptureLayoutContent.h"

#include "shared/devicecapture/KLExternalDeviceRecordingService.h"
#include "shared/devicecapture/KLExternalDeviceSessionDelegate.h"

#include "QFDeviceUtilityKit_macOS/QFSystemActivity.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KLExtDeviceSession;
class KLExternalDeviceCaptureScreen;
class KLMicrophoneMenu;
class KLRecordPanelTracker;
class QFCountDownTimerView;

namespace platform {
class SleepWatch;
}

// The device-capture session of the main window's camera layout: the live
// picture of one camera with a microphone, photos after a count-down and
// movies into the library, and the end of the session (Done, a device gone
// for good, a finished recording). While it lives it is the program's
// "ExternalDeviceSessionService", through which the helper's status menu and
// the application's quit stop or cancel its recording. Main thread only.
//
// Phones attached by cable (device type 4) are offered by no Linux facility:
// in that mode no device is ever listed and the screen shows its error view.
class KLExternalDeviceCaptureController : public QObject,
                                          public KLExternalDeviceRecordingService,
                                          public KLDeviceCaptureContent,
                                          public KLExternalDeviceSessionDelegate
{
public:
    enum Status : unsigned {
        kUnavailable = 0,
        kConnecting = 1,
        kStreaming = 2,
    };
    static constexpr qint64 kMinimumSpaceForRecording = 64 * 1024 * 1024;
    static constexpr int kSessionStartDelayMilliseconds = 300;
    static constexpr double kDefaultVolumeLevel = 0.5;
    inline static const QString kSleepActivityReason = QStringLiteral("Kelvano External Device Recording is in progress");

    // The bytes free where the library lies; none when that cannot be read.
    using FreeSpaceProbe = std::function<std::optional<qint64>()>;

    explicit KLExternalDeviceCaptureController(platform::Clock &clock = platform::Clock::steady());
    ~KLExternalDeviceCaptureController() override;

    // --- The main window's device layout ---------------------------------------------------
    QWidget *contentView() override;
    void setDelegate(KLExternalDeviceControllerDelegate *delegate) override { mDelegate = delegate; }
    void setDeviceTypeMode(int deviceType) override { mDeviceTypeMode = deviceType; }
    void startExternalDeviceSession(const QString &deviceId) override;
    void terminateSession() override;
    QStringList deviceIds(int deviceType) const override;
    // The program ends: the component check may run again at the next start.
    static void applicationWillTerminate();

    // --- State --------------------------------------------------------------------------
    unsigned sessionStatus() const { return mSessionStatus; }
    KLExtDeviceSession *session() const { return mSession.get(); }
    KLExternalDeviceCaptureScreen &screen() const { return *mScreen; }
    KLMicrophoneMenu &microphoneMenu() const { return *mMenu; }
    KLRecordPanelTracker &panelTracker() const { return *mPanelTracker; }
    bool isDirty() const { return mIsDirty; }
    bool isRecording() const override;
    void setFreeSpaceProbe(FreeSpaceProbe probe) { mFreeSpace = std::move(probe); }

    // --- Actions of the screen ----------------------------------------------------------
    void cancel();
    void showAudioList();
    void changeAudioDevice(const QString &deviceId);
    void capture();
    void recordVideo();
    void changeVolume(double level);

    // --- Recording, also from outside ---------------------------------------------------
    void finalizeRecordingWithCompletionHandler(std::function<void(bool)> handler) override;
    // Its document folder is removed.
    void canceDeviceRecording() override;
    unsigned deviceRecordDuration() const override;

    // --- The session's reports ----------------------------------------------------------
    void didStartStreaming() override;
    void willChangeVideoFrameSize() override;
    void didChangeVideoFrameSize() override {}
    void captureHandlerWillStartRecordingToPath(KLExtDeviceSession *session, const QString &path) override;
    void captureHandlerDidStartRecordingToPath(KLExtDeviceSession *session, const QString &path) override;
    void captureHandlerDidFinishRecordingToPath(KLExtDeviceSession *session, const QString &path,
                                                const platform::Error &error) override;
    void sessionDidInterrupt() override;
    void sessionDidPause() override;
    void sessionDidResume() override {}

private:
    void connectScreen();
    void observeNotifications();
    void startSessionForExternalDevice(const QString &videoId, const QString &audioId);
    void updateSessionStatus(unsigned status);
    void handleInterruption();
    void activeCaptureDeviceChanged(const platform::Notification &notification);
    void deviceDidConnect(const platform::Notification &notification);
    void switchAudioDevice(const QString &deviceId);
    void populateMicrophoneListMenuForVideoDevice(const QString &videoId);
    void finalizeCapture();
    void finalizeSession();
    void tearDownSession();

    void showCountDownTimeWithCompletionBlock(std::function<void()> completion);
    void takeStill();
    void setCaptureButtonsEnabled(bool enabled);
    void didCaptureImage(const std::optional<QImage> &image);
    void postUsageEvent(const QString &event, const QString &property, const QString &builtIn, const QString &other);

    void startRecording();
    void didStartRecording();
    void willStopRecording();
    void stopRecording();
    void updateRecordDuration();
    void finishRecording(const QString &path, const platform::Error &error);

    platform::Clock &mClock;
    std::unique_ptr<KLExternalDeviceCaptureScreen> mScreen;
    std::unique_ptr<KLExtDeviceSession> mSession;
    KLExternalDeviceControllerDelegate *mDelegate = nullptr;
    int mDeviceTypeMode = KLDeviceCaptureContent::kCameraDevice;
    unsigned mSessionStatus = kConnecting;
    bool mIsDirty = false;
    bool mIsDefaultDevice = false;
    bool mRegistered = false;
    std::unique_ptr<KLMicrophoneMenu> mMenu;
    std::unique_ptr<KLRecordPanelTracker> mPanelTracker;
    QPointer<QFCountDownTimerView> mCountDown;
    bool mCapturing = false;

    QTimer mRecordingTimer;
    std::optional<QFSystemActivity> mSleepActivity;
    std::unique_ptr<platform::SleepWatch> mSleepWatch;
    std::function<void(bool)> mRecordingStopped;
    bool mRecordingStarted = false;
    bool mDiscardRecording = false;
    FreeSpaceProbe mFreeSpace;
    std::vector<platform::ObserverToken> mObservers;
};
