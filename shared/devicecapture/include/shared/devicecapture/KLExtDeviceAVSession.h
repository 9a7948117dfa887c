#pragma once

#include "shared/devicecapture/KLExtDeviceSession.h"

#include "QFCaptureKit/PXCustomMovieFileOutput.h"
#include "QFCaptureKit/QFCaptureOutput.h"

#include "platform/foundation/NotificationCenter.h"

class QFCaptureSession;
class QFStillImageOutput;
class QFCaptureDevice;

// The least free space a webcam recording keeps on the library's volume.
inline constexpr qint64 kWebcamMinimumFreeDiskSpace = 64 * 1024 * 1024;

// The webcam session: the camera framework's capture of the chosen camera
// and microphone, its pictures shown in the streaming view, photos from the
// latest picture, movies through the framework's recorder. Recording chooses
// the camera's format by the recording's profile level
// (highFrameRateFormatForProfile). Main thread only; the framework's
// callbacks are handed to it.
class KLExtDeviceAVSession : public KLExtDeviceSession, public MovieRecorderDelegate, public QFCaptureOutputDelegate
{
public:
    // How long a photo may take before the completion hears there is none.
    static constexpr int kPhotoTimeLimitMilliseconds = 2000;

    KLExtDeviceAVSession();
    ~KLExtDeviceAVSession() override;

    int deviceType() const override { return 2; }
    void startRunningCaptureSession(std::function<void(bool)> completion) override;
    void stopRunningCaptureSession() override;
    void beginConfiguration() override {}
    // The devices set since beginConfiguration() replace the running ones.
    void endConfiguration() override;
    void setVolumeLevel(double level) override;
    QSizeF videoFrameDimension() const override { return mVideoFrameSize; }
    unsigned recordedDuration() const override;
    void captureImage(std::function<void(const std::optional<QImage> &)> completion) override;
    void recordVideoToPath(const QString &path) override;
    void stopRecording() override;
    void terminateRecording() override;

    void startCaptureSession();
    // The framework's session while one runs (tests).
    QFCaptureSession *captureSession() const { return mCaptureSession.get(); }
    const QFCaptureOutput *captureOutput() const { return mOutput.get(); }

    void movieRecorderDidFinishPreparing(PXCustomMovieFileOutput *recorder) override;
    void movieRecorderDidFailWithError(PXCustomMovieFileOutput *recorder, const platform::Error &error) override;
    void movieRecorderDidFinishRecording(PXCustomMovieFileOutput *recorder) override;
    void movieRecorderDidTerminate(PXCustomMovieFileOutput *recorder) override;

    int answers() const override { return AnswersDataDescription; }
    void captureOutputDidGenerateDataDescription(QFCaptureOutput *output) override;

private:
    void configureDevices();
    void setVideoFrameSize();
    void captureSessionRunTimeError(const platform::Notification &notification);
    void finishReport(const platform::Error &error, bool interrupted);

    QSizeF mVideoFrameSize;
    platform::Error mTerminationError;
    bool mIsTerminatedRecording = false;
    std::unique_ptr<QFCaptureSession> mCaptureSession;
    std::shared_ptr<QFCaptureDevice> mVideoInput;
    std::shared_ptr<QFCaptureDevice> mAudioInput;
    std::shared_ptr<QFCaptureOutput> mOutput;
    std::shared_ptr<QFStillImageOutput> mStillImageOutput;
    std::shared_ptr<PXCustomMovieFileOutput> mRecorder;
    platform::ObserverToken mRuntimeErrors;
};
