#include "shared/devicecapture/KLExtDeviceAVSession.h"

#include "shared/devicecapture/KLWebcamFormatRule.h"

#include "QFCaptureKit/QFCaptureDevice.h"
#include "QFCaptureKit/QFCaptureSession.h"
#include "QFCaptureKit/QFStillImageOutput.h"

#include <QPointer>
#include <QTimer>

#include <cmath>

using platform::Error;

namespace {

constexpr int kMinimumRecordingFps = 30;

// A webcam chooses its format by the profile level of the recording.
class KLWebcamCaptureDevice : public QFCaptureDevice
{
public:
    using QFCaptureDevice::QFCaptureDevice;

protected:
    void qf_configureDevice() override
    {
        std::optional<QFPlatformDevice> camera = device();
        if (!camera)
            return;
        if (const std::optional<qsizetype> best = highFrameRateFormatForProfile(camera->formats, QString(), kMinimumRecordingFps)) {
            camera->activeFormat = camera->formats.at(*best);
            camera->activeFrameRate = camera->activeFormat->maxFrameRate();
            setDevice(camera);
        }
    }
};

Error sessionError(qint64 code, const QString &description)
{
    return Error::make(kKLDeviceSessionErrorDomain, code, description);
}

} // namespace

KLExtDeviceAVSession::KLExtDeviceAVSession() = default;

KLExtDeviceAVSession::~KLExtDeviceAVSession()
{
    endSession();
    stopRunningCaptureSession();
}

void KLExtDeviceAVSession::startRunningCaptureSession(std::function<void(bool)> completion)
{
    KLExtDeviceSession::startRunningCaptureSession([this, completion = std::move(completion)](bool granted) {
        if (granted)
            startCaptureSession();
        completion(granted);
    });
}

void KLExtDeviceAVSession::startCaptureSession()
{
    mCaptureSession = std::make_unique<QFCaptureSession>();
    mCaptureSession->setPreset(kQFCaptureSessionPresetHigh);
    mRuntimeErrors = platform::NotificationCenter::defaultCenter().addObserver(
        kQFCaptureSessionRuntimeErrorNotification, mCaptureSession.get(),
        [this](const platform::Notification &notification) { captureSessionRunTimeError(notification); });
    mOutput = std::make_shared<QFCaptureOutput>();
    mOutput->setDelegate(this);
    mOutput->setShouldEnableFrameDropping(true);
    mOutput->setPreviewOutput(streamingView());
    mCaptureSession->setCustomCaptureOutput(mOutput);
    if (enablePhotoCapture()) {
        mStillImageOutput = std::make_shared<QFStillImageOutput>();
        mCaptureSession->setStillImageOutput(mStillImageOutput);
    }
    configureDevices();
    mCaptureSession->setAudioVolume(float(volumeLevel()));
    mCaptureSession->configure();
    mCaptureSession->startRunning();
    setVideoFrameSize();
    if (sessionDelegate())
        sessionDelegate()->didStartStreaming();
}

void KLExtDeviceAVSession::configureDevices()
{
    mVideoInput.reset();
    mAudioInput.reset();
    if (videoDevice()) {
        mVideoInput = std::make_shared<KLWebcamCaptureDevice>(kQFMediaTypeVideo);
        mVideoInput->setDevice(videoDevice());
    }
    if (audioDevice() && isAudioPermissionGranted()) {
        mAudioInput = std::make_shared<QFCaptureDevice>(kQFMediaTypeAudio);
        mAudioInput->setDevice(audioDevice());
    }
    mCaptureSession->setVideoCaptureDevice(mVideoInput);
    mCaptureSession->setAudioCaptureDevice(mAudioInput);
}

void KLExtDeviceAVSession::stopRunningCaptureSession()
{
    KLExtDeviceSession::stopRunningCaptureSession();
    mRuntimeErrors.reset();
    if (mCaptureSession) {
        mCaptureSession->stopRunning();
        mCaptureSession->cleanup();
    }
    if (mOutput) {
        mOutput->setPreviewOutput(nullptr);
        mOutput->drain();
    }
    mCaptureSession.reset();
    mOutput.reset();
    mStillImageOutput.reset();
    mVideoInput.reset();
    mAudioInput.reset();
}

void KLExtDeviceAVSession::endConfiguration()
{
    if (!mCaptureSession)
        return;
    configureDevices();
    mCaptureSession->commitConfiguration();
    setVideoFrameSize();
    if (sessionDelegate())
        sessionDelegate()->didStartStreaming();
}

void KLExtDeviceAVSession::setVolumeLevel(double level)
{
    KLExtDeviceSession::setVolumeLevel(level);
    if (mCaptureSession)
        mCaptureSession->setAudioVolume(float(level));
}

void KLExtDeviceAVSession::setVideoFrameSize()
{
    QSizeF size;
    if (mVideoInput) {
        if (const std::shared_ptr<QFCaptureDeviceInput> input = mVideoInput->input())
            size = input->video.format.size;
    }
    if (size != mVideoFrameSize) {
        mVideoFrameSize = size;
        if (sessionDelegate())
            sessionDelegate()->didChangeVideoFrameSize();
    }
}

void KLExtDeviceAVSession::captureOutputDidGenerateDataDescription(QFCaptureOutput *)
{
    // The size the pictures really come in; on the main thread.
    QPointer<KLExtDeviceAVSession> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (!self || !self->mOutput)
            return;
        const std::optional<QFFormatDescription> format = self->mOutput->videoFormatDescription();
        if (format && QSizeF(format->dimensions) != self->mVideoFrameSize) {
            self->mVideoFrameSize = format->dimensions;
            if (self->sessionDelegate())
                self->sessionDelegate()->didChangeVideoFrameSize();
        }
    });
}

unsigned KLExtDeviceAVSession::recordedDuration() const
{
    return mRecorder ? unsigned(std::lround(mRecorder->duration())) : 0;
}

void KLExtDeviceAVSession::captureImage(std::function<void(const std::optional<QImage> &)> completion)
{
    auto answered = std::make_shared<bool>(false);
    auto finish = [answered, completion](const std::optional<QImage> &image) {
        if (*answered)
            return;
        *answered = true;
        completion(image);
    };
    QTimer::singleShot(kPhotoTimeLimitMilliseconds, this, [finish] { finish(std::nullopt); });
    if (!mStillImageOutput)
        return;
    mStillImageOutput->captureWithCompletionHandler(
        [this, finish](const QByteArray &jpeg, const QVariantMap &, const Error &error) {
            QImage image = error ? QImage() : QImage::fromData(jpeg, "jpeg");
            QMetaObject::invokeMethod(
                this, [finish, image, error] {
                    if (error || image.isNull())
                        finish(std::nullopt);
                    else
                        finish(image);
                },
                Qt::QueuedConnection);
        });
}

void KLExtDeviceAVSession::recordVideoToPath(const QString &path)
{
    KLExternalDeviceSessionDelegate *delegate = sessionDelegate();
    const std::optional<QFFormatDescription> videoFormat = mOutput ? mOutput->videoFormatDescription() : std::nullopt;
    if (!isVideoPermissionGranted() || !videoFormat) {
        setRecording(false);
        const bool permission = !isVideoPermissionGranted();
        if (delegate)
            delegate->captureHandlerDidFinishRecordingToPath(
                this, path,
                sessionError(permission ? kKLDevicePermissionErrorCode : kKLDeviceSessionRecordDidNotStartErrorCode,
                             permission ? QStringLiteral("The camera may not be used.")
                                        : QStringLiteral("No picture has come from the camera yet.")));
        return;
    }
    mIsTerminatedRecording = false;
    if (delegate)
        delegate->captureHandlerWillStartRecordingToPath(this, path);
    mRecorder = PXCustomMovieFileOutput::create(path);
    mRecorder->addVideoTrack(videoFormat).ignore("the format is the output's own");
    if (const std::optional<QFFormatDescription> audio = mOutput->audioFormatDescription())
        mRecorder->addAudioTrack(audio).ignore("the format is the output's own");
    mRecorder->setMetaData({});
    mRecorder->setDelegate(this, this).ignore("a context is given");
    mRecorder->prepareToRecord().ignore("a new recorder is idle");
}

void KLExtDeviceAVSession::movieRecorderDidFinishPreparing(PXCustomMovieFileOutput *recorder)
{
    if (!mRecorder || recorder != mRecorder.get() || !mOutput)
        return;
    setRecording(true);
    mRecorder->setMinFreeDiskSpace(kWebcamMinimumFreeDiskSpace);
    mOutput->setCustomMovieFileOutput(mRecorder);
    if (sessionDelegate())
        sessionDelegate()->captureHandlerDidStartRecordingToPath(this, mRecorder->outputFilePath());
}

void KLExtDeviceAVSession::stopRecording()
{
    // A recording already ending (a second stop, the session going) ends once.
    if (mRecorder && mRecorder->status() == PXCustomMovieFileOutput::Recording)
        mRecorder->finishRecording().ignore("a recorder that failed has said so");
}

void KLExtDeviceAVSession::terminateRecording()
{
    mIsTerminatedRecording = true;
    if (mRecorder && mRecorder->status() == PXCustomMovieFileOutput::Recording)
        mRecorder->terminateRecording().ignore("a recorder that failed has said so");
}

void KLExtDeviceAVSession::movieRecorderDidFinishRecording(PXCustomMovieFileOutput *)
{
    finishReport(mTerminationError, mIsTerminatedRecording);
}

void KLExtDeviceAVSession::movieRecorderDidFailWithError(PXCustomMovieFileOutput *, const Error &error)
{
    finishReport(mTerminationError ? mTerminationError : error, mIsTerminatedRecording);
}

void KLExtDeviceAVSession::movieRecorderDidTerminate(PXCustomMovieFileOutput *)
{
    finishReport(mTerminationError ? mTerminationError
                                   : sessionError(kKLDeviceSessionFrameChangeErrorCode,
                                                  QStringLiteral("The recording was ended.")),
                 true);
}

void KLExtDeviceAVSession::finishReport(const Error &error, bool interrupted)
{
    if (!isRecording() || !mRecorder)
        return;
    setRecording(false);
    if (mOutput)
        mOutput->setCustomMovieFileOutput(nullptr);
    const QString path = mRecorder->outputFilePath();
    // This runs inside the recorder's own report: it goes on the next turn.
    std::shared_ptr<PXCustomMovieFileOutput> ended = std::move(mRecorder);
    QTimer::singleShot(0, this, [ended] {});
    if (sessionDelegate())
        sessionDelegate()->captureHandlerDidFinishRecordingToPath(this, path, error);
    if (interrupted && sessionDelegate())
        sessionDelegate()->sessionDidInterrupt();
}

void KLExtDeviceAVSession::captureSessionRunTimeError(const platform::Notification &notification)
{
    mTerminationError = notification.userInfo.value(kQFCaptureSessionErrorKey).value<Error>();
    if (isRecording()) {
        terminateRecording();
        return;
    }
    if (sessionDelegate())
        sessionDelegate()->sessionDidInterrupt();
}
