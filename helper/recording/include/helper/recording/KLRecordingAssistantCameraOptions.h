#pragma once

#include "helper/recording/KLRecordFPSAlert.h"

#include "QFCaptureKit/QFCaptureDevice.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Responder.h"

#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class KLCameraPreviewView;
class KLWebcamRecorder;
namespace platform {
class Button;
}
class QComboBox;
class QFrame;
class QLabel;
class QWidget;

// The recording assistant's camera and frame-rate rows: the camera to record
// beside the screen (the cameras of KLExtDeviceList, the list rebuilt as they
// come and go) with a live preview, the stored frame rate and codec of
// recordings, and the warning that on a 4K display a
// recording with the camera at 60 frames a second runs at 30. The chosen
// camera's id is the record info's camera value; it goes when no camera is left.
// The camera check box sends "toggleRecordCamera:" to these options. Main
// thread only.
class KLRecordingAssistantCameraOptions : public QObject, public platform::Responder
{
public:
    inline static const QString kCustomRecordingKey = QStringLiteral("CustomRecording");
    static constexpr int kPreviewSeparator = 148;
    static constexpr int kClosedSeparator = 16;
    static constexpr int kHighFrameRate = 60;

    struct Outlets
    {
        QFrame *section = nullptr;
        platform::Button *cameraCheckbox = nullptr;
        // Items carry the cameras' ids as their data.
        QComboBox *cameraPopup = nullptr;
        KLCameraPreviewView *cameraContainerView = nullptr;
        // Items carry the frame rates and the codec numbers as their data.
        QComboBox *mRecordFPSOptionsPopup = nullptr;
        QComboBox *mRecordCodecOptionsPopup = nullptr;
        QFrame *recordFPSAlertView = nullptr;
        QWidget *cameraAlertPlace = nullptr;
        QWidget *frameRateAlertPlace = nullptr;
    };

    struct Environment
    {
        // Whether the main display counts as 4K; QFAppleDevice's answer by default.
        std::function<bool()> is4KSystem;
        // The microphone recorded with the camera; none by default.
        std::function<std::optional<QFPlatformDevice>()> microphone;
    };

    KLRecordingAssistantCameraOptions(QWidget *page, QVariantMap &recordInfo, Environment environment);
    ~KLRecordingAssistantCameraOptions() override;

    const Outlets &outlets() const { return mOutlets; }
    const KLRecordFPSAlert &recordFPSAlert() const { return mAlert; }
    // 148 while the preview has its room in the page, 16 without.
    int cameraPreviewSeparator() const { return mSeparator; }
    KLWebcamRecorder *externalDeviceRecorder() const { return mRecorder.get(); }

    void updateCameraUI();
    void toggleRecordCamera(bool on);
    // Applies the stored state at set-up.
    void toggleCamera();
    void selectCamera(int index);
    void selectFPS(int index);
    void selectCodec(int index);
    void startCameraCapture();
    void stopCameraCapture();
    // A new session with the current camera and microphone, when one runs.
    void restartCameraCapture();
    void hideCameraPreview(bool keepSession);

private:
    static Outlets build(QWidget *page);
    static void buildFrameRateRows(Outlets &outlets);
    void showCamera();
    void showCameraPreview();
    void fillCameraInfo();
    void resetFPSMenu();
    bool warnsAbout4K() const;

    QVariantMap &mRecordInfo;
    Environment mEnvironment;
    Outlets mOutlets;
    KLRecordFPSAlert mAlert;
    std::shared_ptr<KLWebcamRecorder> mRecorder;
    int mSeparator = kClosedSeparator;
    platform::ObserverToken mConnections;
    platform::ObserverToken mDisconnections;
};
