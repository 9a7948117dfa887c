#pragma once

#include "helper/recording/KLExternalDeviceRecorder.h"

#include "QFCaptureKit/PXCustomMovieFileOutput.h"
#include "QFCaptureKit/QFCaptureDevice.h"
#include "QFCaptureKit/QFCaptureOutput.h"

#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <QSize>

#include <memory>
#include <optional>

class QFCaptureSession;
class QFCustomCaptureDevice;

// The camera movie beside a screen recording: the chosen camera at 640 × 480
// with the chosen microphone, written by the camera framework's recorder
// without frame reordering. The camera's own sample times start the camera
// movie and, through the record controller, the screen movie, so that both
// begin at the same instant; a camera that goes away interrupts the whole
// recording and keeps what was written. Main thread; the samples come on the
// framework's queue and are handed over.
class KLWebcamRecorder : public QObject,
                         public KLExternalDeviceRecorder,
                         public QFCaptureOutputDelegate,
                         public MovieRecorderDelegate
{
public:
    // The format chosen for a picture size: the first format of exactly that
    // size, recorded at 30 frames a second when one of its ranges holds 30
    // (else at its own fastest), 24 the slowest when one holds 24.
    struct FormatChoice
    {
        qsizetype formatIndex = -1;
        std::optional<double> highRate;
        std::optional<double> lowRate;
        bool operator==(const FormatChoice &) const = default;
    };
    static std::optional<FormatChoice> formatChoice(const QList<platform::CameraFormat> &formats, QSizeF videoSize);

    KLWebcamRecorder(const QFPlatformDevice &camera, const std::optional<QFPlatformDevice> &microphone,
                     QSize videoSize = QSize(640, 480));
    ~KLWebcamRecorder() override;

    // Starts the camera's pictures (before recordToPath()).
    void startCaptureSession();
    // Starts them with the pictures shown in the preview too, which must
    // live until the session is stopped.
    void startTutorialVideoStreaming(QFCapturePreviewProtocol *preview);
    bool hasPicture() const;

    void setDelegate(KLExternalDeviceRecorderDelegate *delegate) override { mDelegate = delegate; }
    void recordToPath(const QString &path) override;
    void startSessionAtTime(qint64 time) override;
    void stopRecording() override;
    void stopRunningCaptureSession() override;
    void pauseRecording();
    void resumeRecording();

    int answers() const override { return AnswersSampleBuffer; }
    void captureOutputDidGenerateSampleBuffer(QFCaptureOutput *output, const QFSampleBufferRef &sample) override;
    void movieRecorderDidFinishPreparing(PXCustomMovieFileOutput *recorder) override;
    void movieRecorderDidFailWithError(PXCustomMovieFileOutput *recorder, const platform::Error &error) override;
    void movieRecorderDidFinishRecording(PXCustomMovieFileOutput *recorder) override;
    void movieRecorderDidTerminate(PXCustomMovieFileOutput *recorder) override;

private:
    QFPlatformDevice configuredCamera() const;
    void sampleTimeArrived(const platform::MediaTime &time);
    void captureSessionRunTimeError(const platform::Notification &notification);
    void finish(const platform::Error &error);

    QFPlatformDevice mCamera;
    std::optional<QFPlatformDevice> mMicrophone;
    QSize mVideoSize;
    KLExternalDeviceRecorderDelegate *mDelegate = nullptr;
    QFCapturePreviewProtocol *mPreview = nullptr;
    std::unique_ptr<QFCaptureSession> mCaptureSession;
    std::shared_ptr<QFCaptureOutput> mOutput;
    std::shared_ptr<QFCustomCaptureDevice> mVideoInput;
    std::shared_ptr<QFCustomCaptureDevice> mAudioInput;
    std::shared_ptr<PXCustomMovieFileOutput> mRecorder;
    QString mPath;
    // Where the screen movie started, when it started without waiting for ours.
    std::optional<platform::MediaTime> mScreenStart;
    std::atomic<bool> mRecording = false;
    bool mFinished = false;
    platform::ObserverToken mRuntimeErrors;
};
