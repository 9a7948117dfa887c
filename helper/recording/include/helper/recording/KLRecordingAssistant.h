#pragma once

#include "helper/recording/KLExternalDeviceRecorder.h"
#include "helper/recording/KLRecordingAssistantBuilder.h"
#include "helper/recording/KLRecordingAssistantPanel.h"
#include "helper/recording/KLRecordingAssistantValues.h"
#include "helper/recording/KLRecordingPanelDelegate.h"

#include "QFCaptureKit/QFCaptureDevice.h"

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class AudioDeviceList;
class KLAudioLevelListener;
class KLRecordCountDown;
class KLRecordingAssistantAnimationWindow;
class KLRecordingAssistantCameraOptions;
class KLRecordingAssistantDesktopOptions;
namespace platform {
class Clock;
class SoundDeviceDirectory;
} // namespace platform

// The panel before a screen recording: what to record beside the screen
// (a microphone with its level meters, the computer's sound), the pointer
// options, an automatic stop, and the start. Every choice goes into its
// record info, read from the user defaults when it is made and stored back
// when it goes. Once the area is chosen it counts down, shrinks its
// count-down into the status item and hands the record info to its
// delegate. Return starts, Escape cancels while it is shown; the microphone
// list follows the sound server's devices. Main thread only.
class KLRecordingAssistant : public QObject, public KLRecordingAssistantPanel
{
public:
    inline static const QString kCountDownKey = QStringLiteral("CountDowntimerForRecording");
    static constexpr int kStartDelayMs = 100;
    static constexpr int kMeterIntervalMs = 10;

    struct Environment
    {
        platform::Clock *clock = nullptr;
        // The status item's frame (global coordinates); empty when unknown.
        std::function<QRect()> statusItemRect;
    };

    KLRecordingAssistant(KLRecordingPanelDelegate &delegate, bool showRecordingButton, Environment environment);
    ~KLRecordingAssistant() override;

    const QVariantMap &recordInfo() const { return mRecordInfo; }
    const KLRecordingAssistantOutlets &outlets() const { return mOutlets; }
    const QList<KLRecordingAssistantValues::Microphone> &microphones() const { return mMicrophones; }
    KLRecordingAssistantAnimationWindow *animationWindow() const { return mAnimationWindow.get(); }
    KLRecordingAssistantDesktopOptions *desktopOptions() const { return mDesktopOptions.get(); }
    KLRecordingAssistantCameraOptions *cameraOptions() const { return mCameraOptions.get(); }
    // The camera recording prepared beside the screen's, handed over at the start.
    void setExternalDeviceRecorder(KLExternalDeviceRecorderHandle recorder) { mExternalDeviceRecorder = std::move(recorder); }

    // --- KLRecordingAssistantPanel --------------------------------------------------------------------
    void putupPanelAtPoint(const QPointF &centre) override;
    void removePanel() override;
    bool isVisible() const override;
    bool isAnimating() const override { return mAnimationWindowIsVisible; }
    void bringToFront() override;
    bool pointInRect(const QPointF &globalPoint) const override;
    QRectF frame() const override;
    void runCountDown() override;

    // --- The record info and the controls ------------------------------------------------------
    void setdefaultRecordInfo();
    void updateUI();
    void saveRecordInfoToUserDefaults() const;
    void updateDeviceList();
    void populateAudioList();
    void selectAudioDevice(int index);
    void recordAudio(bool on);
    void recordSystemAudio(bool on);
    void recordMouseCursor(bool on);
    void setRecordingDuration(bool on);
    void readRecordingDuration();
    // The meters from the listener's latest levels.
    void updateAudioLevel();

    // The tray's frame, else the top-right corner of the primary screen.
    static QRect shrinkTarget(const QRect &statusItem, const QRect &primaryScreen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    void connectDurationControls();
    void recordComputerAudio();
    void startListeningDevice(int index);
    void stopListening();
    void updateDurationcontainerView();
    void setOption(const QString &key, bool on);
    void removeRecordingAssistant();
    void startRecordCountDown();
    void prepareCamera();
    std::optional<QFPlatformDevice> chosenMicrophone() const;
    void startAnimationWindowAnimation();
    void removeAnimationWindow();
    void startRecordingNow();
    void cancelLater();
    platform::Clock &clock() const;

    KLRecordingPanelDelegate &mDelegate;
    Environment mEnvironment;
    KLRecordingAssistantOutlets mOutlets;
    std::unique_ptr<QWidget> mWindow;
    QVariantMap mRecordInfo;
    QPointF mCenterPoint;
    std::unique_ptr<AudioDeviceList> mInputDeviceList;
    QList<KLRecordingAssistantValues::Microphone> mMicrophones;
    std::unique_ptr<KLAudioLevelListener> mAudioLevelListener;
    QTimer mAudioLevelMeterTimer;
    std::unique_ptr<platform::SoundDeviceDirectory> mDeviceDirectory;
    std::unique_ptr<KLRecordingAssistantAnimationWindow> mAnimationWindow;
    std::unique_ptr<KLRecordingAssistantDesktopOptions> mDesktopOptions;
    std::unique_ptr<KLRecordingAssistantCameraOptions> mCameraOptions;
    std::unique_ptr<KLRecordCountDown> mAnimation;
    // Steps of the start that wait on the clock; destroying it drops them.
    std::unique_ptr<QObject> mStartSteps;
    KLExternalDeviceRecorderHandle mExternalDeviceRecorder;
    bool mAnimationWindowIsVisible = false;
    bool mStarted = false;
};
