#pragma once

#include "shared/devicecapture/KLExternalDeviceSessionDelegate.h"

#include "QFCaptureKit/QFCaptureDevice.h"

#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QFCapturePreviewProtocol;

namespace platform {
class LoginSession;
}

inline const QString kKLDeviceSessionErrorDomain = QStringLiteral("AVFoundationErrorDomain");
inline constexpr qint64 kKLDeviceSessionFrameChangeErrorCode = 3452;
inline constexpr qint64 kKLDeviceSessionRecordDidNotStartErrorCode = 3453;
inline constexpr qint64 kKLDevicePermissionErrorCode = 3454;

// Whether the camera and the microphone may be used. A desktop session
// grants both; a sandbox's portal may refuse.
class KLMediaPermissions
{
public:
    enum Status {
        NotDetermined,
        Refused,
        Authorized,
    };
    virtual ~KLMediaPermissions() = default;
    virtual Status videoStatus() const { return Authorized; }
    virtual Status audioStatus() const { return Authorized; }
    // Asks the user; the answer comes on the main thread.
    virtual void requestVideo(std::function<void(bool)> answer) { answer(true); }
    virtual void requestAudio(std::function<void(bool)> answer) { answer(true); }
};

// The base of the sessions behind the main window's device capture: the
// chosen camera and microphone, where the picture shows, the volume and the
// recording flag; the permission check before a capture starts, and a pause
// while the user's login session is switched away. Main thread only.
class KLExtDeviceSession : public QObject
{
public:
    // Where a permission refused sends the user: session type (1 webcam
    // recording, 2 phone), media (3 microphone, 4 camera, 7 both) and whether
    // the system has just asked (0) or refused earlier (1).
    using PermissionGuide = std::function<void(int sessionType, int media, int triggerMode)>;

    KLExtDeviceSession();
    ~KLExtDeviceSession() override;

    virtual int deviceType() const { return 2; }

    void setSessionDelegate(KLExternalDeviceSessionDelegate *delegate) { mDelegate = delegate; }
    KLExternalDeviceSessionDelegate *sessionDelegate() const { return mDelegate; }
    const std::optional<QFPlatformDevice> &videoDevice() const { return mVideoDevice; }
    void setVideoDevice(const std::optional<QFPlatformDevice> &device) { mVideoDevice = device; }
    const std::optional<QFPlatformDevice> &audioDevice() const { return mAudioDevice; }
    void setAudioDevice(const std::optional<QFPlatformDevice> &device) { mAudioDevice = device; }
    double volumeLevel() const { return mVolumeLevel; }
    virtual void setVolumeLevel(double level) { mVolumeLevel = level; }
    virtual QSizeF videoFrameDimension() const { return {}; }
    bool isRecording() const { return mRecording; }
    void setRecording(bool recording) { mRecording = recording; }
    virtual unsigned recordedDuration() const { return 0; }
    bool enablePhotoCapture() const { return mEnablePhotoCapture; }
    void setEnablePhotoCapture(bool on) { mEnablePhotoCapture = on; }
    QFCapturePreviewProtocol *streamingView() const { return mStreamingView; }
    const QStringList &inputDeviceList() const { return mInputDeviceList; }

    void setPermissions(std::shared_ptr<KLMediaPermissions> permissions) { mPermissions = std::move(permissions); }
    void setPermissionGuide(PermissionGuide guide) { mPermissionGuide = std::move(guide); }

    void startStreamingInView(QFCapturePreviewProtocol *view, const QStringList &inputDeviceList);
    virtual void startRunningCaptureSession(std::function<void(bool)> completion);
    virtual void stopRunningCaptureSession();
    void terminateCaptureSession();
    void validateMedia(std::function<void(bool)> completion);
    bool isAudioPermissionGranted() const;
    bool isVideoPermissionGranted() const;

    virtual void beginConfiguration() {}
    virtual void endConfiguration() {}
    virtual void captureImage(std::function<void(const std::optional<QImage> &)> completion);
    virtual void recordVideoToPath(const QString &path) { static_cast<void>(path); }
    virtual void stopRecording() {}
    virtual void terminateRecording() {}

protected:
    // Called by the subclass's destructor while it can still take its capture down.
    void endSession();

private:
    void decidePermissions(bool audio, bool video, int triggerMode, const std::function<void(bool)> &completion);
    void reportRefused(int media, int triggerMode);
    void loginSessionChanged(bool active);

    KLExternalDeviceSessionDelegate *mDelegate = nullptr;
    std::optional<QFPlatformDevice> mVideoDevice;
    std::optional<QFPlatformDevice> mAudioDevice;
    double mVolumeLevel = 0.5;
    bool mRecording = false;
    bool mEnablePhotoCapture = false;
    QFCapturePreviewProtocol *mStreamingView = nullptr;
    QStringList mInputDeviceList;
    std::shared_ptr<KLMediaPermissions> mPermissions = std::make_shared<KLMediaPermissions>();
    PermissionGuide mPermissionGuide;
    std::unique_ptr<platform::LoginSession> mLoginSession;
};
