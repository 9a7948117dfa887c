#pragma once

#include "QFCaptureKit/PXCustomMovieFileOutput.h"
#include "QFCaptureKit/QFCaptureDevice.h"
#include "QFCaptureKit/QFCaptureKitExport.h"
#include "QFCaptureKit/QFSampleBuffer.h"

#include "platform/foundation/NotificationCenter.h"

#include <QString>

#include <atomic>
#include <memory>

class QFCaptureOutput;
class QFMovieFileOutput;
class QFStillImageOutput;

inline const QString kQFCaptureSessionRuntimeErrorNotification = QStringLiteral("CaptureSessionRuntimeErrorNotification");
inline const QString kQFCaptureSessionWasInterruptedNotification = QStringLiteral("CaptureSessionWasInterruptedNotification");
// The user-info key of the error of a runtime error notification.
inline const QString kQFCaptureSessionErrorKey = QStringLiteral("AVCaptureSessionErrorKey");
// What a stream of any session posts when it fails; every running session
// passes it on as its own runtime error.
inline const QString kQFCaptureStreamRuntimeErrorNotification = QStringLiteral("QFCaptureStreamRuntimeError");

// The codes of a session's runtime errors (besides kQFDeviceDisconnectedErrorCode).
inline constexpr qint64 kQFUnknownErrorCode = -11800;
inline constexpr qint64 kQFDeviceInUseErrorCode = -11815;        // another program holds the device
inline constexpr qint64 kQFMediaServicesResetErrorCode = -11819; // the sound server went away
inline constexpr qint64 kQFFormatUnsupportedErrorCode = -11822;  // the device refuses the format asked

inline const QString kQFCaptureSessionPresetPhoto = QStringLiteral("AVCaptureSessionPresetPhoto");
inline const QString kQFCaptureSessionPresetHigh = QStringLiteral("AVCaptureSessionPresetHigh");
inline const QString kQFCaptureSessionPreset640x480 = QStringLiteral("AVCaptureSessionPreset640x480");

// A capture of one camera and one sound source into the outputs the client
// attaches: the camera's pictures and the source's sound become samples
// stamped on the monotonic clock, handed to the capture output (on its
// queues), to the still-image output and to the movie file output. A stream that fails or a camera
// that goes away is posted as kQFCaptureSessionRuntimeErrorNotification
// (the error under kQFCaptureSessionErrorKey, its code by runtimeErrorCodeOf)
// with the session as sender. The client keeps the devices and outputs; the
// session only refers to them. Main thread only.
class QFCAPTUREKIT_EXPORT QFCaptureSession
{
public:
    QFCaptureSession();
    ~QFCaptureSession();

    QString presetName() const;
    void setPresetName(const QString &name) { mPresetName = name; }
    QString preset() const { return mPreset; }
    bool canSetPreset(const QString &preset) const;
    void setPreset(const QString &preset);

    void setVideoCaptureDevice(std::weak_ptr<QFCaptureDeviceProtocol> device) { mVideoDevice = std::move(device); }
    void setAudioCaptureDevice(std::weak_ptr<QFCaptureDeviceProtocol> device) { mAudioDevice = std::move(device); }
    void setCustomCaptureOutput(std::weak_ptr<QFCaptureOutput> output) { mCaptureOutput = std::move(output); }
    void setStillImageOutput(std::weak_ptr<QFStillImageOutput> output) { mStillOutput = std::move(output); }
    void setMovieFileOutput(std::weak_ptr<QFMovieFileOutput> output) { mMovieOutput = std::move(output); }

    // The inputs in the order they were added.
    QList<std::shared_ptr<QFCaptureDeviceInput>> inputs() const { return mInputs; }

    void beginConfiguration() {}
    // Applies the preset and adds the inputs; adding twice adds nothing.
    void configure();
    // Takes the inputs anew from the devices; a running session restarts its streams.
    void commitConfiguration();
    void cleanup();

    // The gain of the sound the session captures, 0 to 1.
    void setAudioVolume(float volume) { *mVolume = volume; }
    float audioVolume() const { return *mVolume; }

    // A stream's failure as the session reports it: a device that went (or a
    // microphone no longer there) kQFDeviceDisconnectedErrorCode, one another
    // program holds kQFDeviceInUseErrorCode, a format refused
    // kQFFormatUnsupportedErrorCode, the sound server gone
    // kQFMediaServicesResetErrorCode, anything else kQFUnknownErrorCode; the
    // stream's error is its underlying error.
    static qint64 runtimeErrorCodeOf(const platform::Error &streamError);
    static platform::Error runtimeErrorOf(const platform::Error &streamError);

    bool isRunning() const { return mRunning; }
    void startRunning();
    void stopRunning();

private:
    struct Streams;

    void addInputs();
    void addInput(const std::shared_ptr<QFCaptureDeviceInput> &input);
    void openStreams();
    void streamFailed(const platform::Error &error);
    void forwardRuntimeError(const platform::Notification &notification);

    QString mPresetName;
    QString mPreset;
    std::weak_ptr<QFCaptureDeviceProtocol> mVideoDevice;
    std::weak_ptr<QFCaptureDeviceProtocol> mAudioDevice;
    std::weak_ptr<QFCaptureOutput> mCaptureOutput;
    std::weak_ptr<QFStillImageOutput> mStillOutput;
    std::weak_ptr<QFMovieFileOutput> mMovieOutput;
    QList<std::shared_ptr<QFCaptureDeviceInput>> mInputs;
    bool mRunning = false;
    std::shared_ptr<std::atomic<float>> mVolume = std::make_shared<std::atomic<float>>(1.0f);
    platform::ObserverToken mRuntimeErrors;
    std::unique_ptr<Streams> mStreams;
};
