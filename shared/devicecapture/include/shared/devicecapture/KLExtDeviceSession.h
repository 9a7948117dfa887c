#pragma once

#include "shared/devicecapture/KLExternalDeviceSessionDelegate.h"

#include "QFCaptureKit/PXCustomMovieFileOutput.h"
#include "QFCaptureKit/QFCaptureDevice.h"
#include "QFCaptureKit/QFCaptureOutput.h"

#include "platform/foundation/NotificationCenter.h"

#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QFCaptureSession;
class QFStillImageOutput;

namespace platform {
class LoginSession;
}

inline const QString kKLDeviceSessionErrorDomain = QStringLiteral("AVFoundationErrorDomain");
inline constexpr qint64 kKLDeviceSessionFrameChangeErrorCode = 3452;
inline constexpr qint64 kKLDeviceSessionRecordDidNotStartErrorCode = 3453;
inline constexpr qint64 kKLDevicePermissionErrorCode = 3454;

// The least free space a device recording keeps on the library's volume.
inline constexpr qint64 kKLDeviceRecordingMinimumFreeDiskSpace = 64 * 1024 * 1024;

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

// The base of the sessions behind device capture: the chosen camera and
// microphone, where the picture shows, the volume and the recording flag;
// the permission check before a capture starts, and a pause while the
// user's login session is switched away. Both sessions run the camera
// framework, so the capture chain (session, output, photos, the recording's
// movie writer and how its end and a run-time error are reported) is kept
// here; a subclass builds the chain in startCaptureSession() from these
// pieces. Main thread only; the framework's reports are handed to it.
class KLExtDeviceSession : public QObject, public MovieRecorderDelegate, public QFCaptureOutputDelegate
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
    void setVolumeLevel(double level);
    virtual QSizeF videoFrameDimension() const { return {}; }
    bool isRecording() const { return mRecording; }
    void setRecording(bool recording) { mRecording = recording; }
    // Whole seconds recorded, halves away from zero.
    unsigned recordedDuration() const;
    bool enablePhotoCapture() const { return mEnablePhotoCapture; }
    void setEnablePhotoCapture(bool on) { mEnablePhotoCapture = on; }
    QFCapturePreviewProtocol *streamingView() const { return mStreamingView; }
    const QStringList &inputDeviceList() const { return mInputDeviceList; }

    void setPermissions(std::shared_ptr<KLMediaPermissions> permissions) { mPermissions = std::move(permissions); }
    void setPermissionGuide(PermissionGuide guide) { mPermissionGuide = std::move(guide); }

    void startStreamingInView(QFCapturePreviewProtocol *view, const QStringList &inputDeviceList);
    // Start the capture at once, without a permission check.
    void startTutorialVideoStreaming(QFCapturePreviewProtocol *view);
    void startTutorialCaptureSession();
    // The permission check; when granted, startCaptureSession() before the completion.
    void startRunningCaptureSession(std::function<void(bool)> completion);
    virtual void stopRunningCaptureSession();
    void terminateCaptureSession();
    void validateMedia(std::function<void(bool)> completion);
    bool isAudioPermissionGranted() const;
    bool isVideoPermissionGranted() const;

    virtual void beginConfiguration() {}
    virtual void endConfiguration() {}
    virtual void captureImage(std::function<void(const std::optional<QImage> &)> completion);
    virtual void recordVideoToPath(const QString &path) { static_cast<void>(path); }
    virtual void stopRecording();
    virtual void terminateRecording();

    // The framework's pieces while a capture runs (tests, subclasses).
    QFCaptureSession *captureSession() const { return mCaptureSession.get(); }
    const std::shared_ptr<QFCaptureOutput> &captureDataOutput() const { return mOutput; }
    const std::shared_ptr<QFCaptureDevice> &videoQFDevice() const { return mVideoInput; }
    const std::shared_ptr<QFCaptureDevice> &audioQFDevice() const { return mAudioInput; }
    const std::shared_ptr<PXCustomMovieFileOutput> &movieFileOutput() const { return mRecorder; }

    int answers() const override { return 0; }
    void movieRecorderDidFinishPreparing(PXCustomMovieFileOutput *recorder) override;
    void movieRecorderDidFailWithError(PXCustomMovieFileOutput *recorder, const platform::Error &error) override;
    void movieRecorderDidFinishRecording(PXCustomMovieFileOutput *recorder) override;
    void movieRecorderDidTerminate(PXCustomMovieFileOutput *recorder) override;

protected:
    // Called by the subclass's destructor while it can still take its capture down.
    void endSession();
    // Builds and starts the capture; the base has none.
    virtual void startCaptureSession() {}

    // The chain: a framework session of the preset whose run-time errors
    // reach captureSessionRunTimeError() on the main thread, with an output
    // that tells this session and shows its pictures in the streaming view,
    // and a still-image output when photos are enabled.
    void createCaptureSession(const QString &preset);
    // The wrapper of videoDevice() or audioDevice(), none for none.
    void setVideoQFDevice(std::shared_ptr<QFCaptureDevice> device);
    void setAudioQFDevice(std::shared_ptr<QFCaptureDevice> device);
    // Whether a microphone of its own goes beside the camera.
    bool usesSeparateMicrophone() const;
    void startCaptureSessionRunning();
    // While recording the error ends the recording and is its error; else
    // the capture was interrupted.
    virtual void captureSessionRunTimeError(const platform::Error &error);

    // A recording's start: none before a picture has come (3453, or 3454
    // without camera permission); else the will-start report and a writer
    // with the output's tracks, set up by `configure` before it prepares.
    void startRecordingToPath(const QString &path, const std::function<void(PXCustomMovieFileOutput &)> &configure);
    // A run-time error stays the error of every later recording's end,
    // rather than of the one it ended only.
    void setKeepsRunTimeError(bool keeps) { mKeepsRunTimeError = keeps; }
    // How a recording's end is told: to the session delegate, followed by
    // sessionDidInterrupt when it was cut short.
    virtual void reportRecordingEnd(const QString &path, const platform::Error &error, bool interrupted);

private:
    // The permission guide with this session's type: (media, trigger mode).
    std::function<void(int, int)> guide() const;
    void takeCaptureDown();
    void endRecording(PXCustomMovieFileOutput *recorder, const platform::Error &error, bool interrupted);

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

    std::unique_ptr<QFCaptureSession> mCaptureSession;
    std::shared_ptr<QFCaptureDevice> mVideoInput;
    std::shared_ptr<QFCaptureDevice> mAudioInput;
    std::shared_ptr<QFCaptureOutput> mOutput;
    std::shared_ptr<QFStillImageOutput> mStillImageOutput;
    std::shared_ptr<PXCustomMovieFileOutput> mRecorder;
    platform::ObserverToken mRuntimeErrors;
    platform::Error mRunTimeError;
    bool mKeepsRunTimeError = false;
    bool mIsTerminatedRecording = false;
    // A stop that came while the writer was still preparing.
    bool mStopWhenPrepared = false;
};
