#include "helper/recording/KLWebcamRecorder.h"

#include "helper/recording/QFCustomCaptureDevice.h"

#include "RecordingLog.h"

#include "QFCaptureKit/QFCaptureSession.h"

#include <QMetaObject>
#include <QPointer>

#include <cmath>

namespace {

constexpr qint64 kMinimumFreeSpace = 64 * 1024 * 1024;
constexpr qint64 kRecordDidNotStartCode = 3453;

bool holds(const platform::FrameRateRange &range, double rate)
{
    return range.minimum <= rate && rate <= range.maximum;
}

} // namespace

std::optional<KLWebcamRecorder::FormatChoice> KLWebcamRecorder::formatChoice(const QList<platform::CameraFormat> &formats,
                                                                             QSizeF videoSize)
{
    if (videoSize.width() <= 0 || videoSize.height() <= 0)
        return std::nullopt;
    const QSize wanted(int(std::lround(videoSize.width())), int(std::lround(videoSize.height())));
    for (qsizetype index = 0; index < formats.size(); ++index) {
        if (formats.at(index).size != wanted)
            continue;
        FormatChoice choice { index, std::nullopt, std::nullopt };
        for (const platform::FrameRateRange &range : formats.at(index).frameRates) {
            if (holds(range, 30))
                choice.highRate = 30;
            if (holds(range, 24))
                choice.lowRate = 24;
            if (choice.highRate && choice.lowRate)
                break;
        }
        return choice;
    }
    return std::nullopt;
}

KLWebcamRecorder::KLWebcamRecorder(const QFPlatformDevice &camera, const std::optional<QFPlatformDevice> &microphone,
                                   QSize videoSize)
    : mCamera(camera), mMicrophone(microphone), mVideoSize(videoSize)
{
}

KLWebcamRecorder::~KLWebcamRecorder()
{
    stopRunningCaptureSession();
}

QFPlatformDevice KLWebcamRecorder::configuredCamera() const
{
    QFPlatformDevice camera = mCamera;
    if (const std::optional<FormatChoice> choice = formatChoice(camera.formats, mVideoSize)) {
        camera.activeFormat = camera.formats.at(choice->formatIndex);
        camera.activeFrameRate = choice->highRate.value_or(camera.activeFormat->maxFrameRate());
    }
    return camera;
}

void KLWebcamRecorder::startTutorialVideoStreaming(QFCapturePreviewProtocol *preview)
{
    mPreview = preview;
    startCaptureSession();
}

void KLWebcamRecorder::startCaptureSession()
{
    mRecording = false;
    mCaptureSession = std::make_unique<QFCaptureSession>();
    QPointer<KLWebcamRecorder> self(this);
    mRuntimeErrors = platform::NotificationCenter::defaultCenter().addObserver(
        kQFCaptureSessionRuntimeErrorNotification, mCaptureSession.get(), [self](const platform::Notification &notification) {
            QMetaObject::invokeMethod(self, [self, notification] {
                if (self)
                    self->captureSessionRunTimeError(notification);
            });
        });
    mOutput = std::make_shared<QFCaptureOutput>();
    mOutput->setDelegate(this);
    mOutput->setCompressData(false);
    mOutput->setShouldEnableFrameDropping(true);
    mOutput->setCodecType(0);
    mOutput->setPreviewOutput(mPreview);
    mCaptureSession->setCustomCaptureOutput(mOutput);
    mVideoInput = std::make_shared<QFCustomCaptureDevice>(kQFMediaTypeVideo);
    mVideoInput->setDevice(configuredCamera());
    mCaptureSession->setVideoCaptureDevice(mVideoInput);
    if (mMicrophone && mMicrophone->uniqueId != mCamera.uniqueId) {
        mAudioInput = std::make_shared<QFCustomCaptureDevice>(kQFMediaTypeAudio);
        mAudioInput->setDevice(mMicrophone);
        mCaptureSession->setAudioCaptureDevice(mAudioInput);
    }
    mCaptureSession->setPreset(kQFCaptureSessionPreset640x480);
    mCaptureSession->configure();
    mCaptureSession->startRunning();
}

bool KLWebcamRecorder::hasPicture() const
{
    return mOutput && mOutput->videoFormatDescription().has_value();
}

void KLWebcamRecorder::recordToPath(const QString &path)
{
    mPath = path;
    mFinished = false;
    mScreenStart.reset();
    const std::optional<QFFormatDescription> video = mOutput ? mOutput->videoFormatDescription() : std::nullopt;
    if (!video) {
        finish(platform::Error::make(kQFCaptureErrorDomain, kRecordDidNotStartCode,
                                     QStringLiteral("No picture has come from the camera yet.")));
        return;
    }
    mRecorder = PXCustomMovieFileOutput::create(path);
    mRecorder->setCompressedData(false);
    mRecorder->setUseExternalEndTime(true);
    mRecorder->setExteralBounaryTimeOnMaiThread(true);
    mRecorder->addVideoTrack(video).ignore("the format is the output's own");
    if (const std::optional<QFFormatDescription> audio = mOutput->audioFormatDescription())
        mRecorder->addAudioTrack(audio).ignore("the format is the output's own");
    mRecorder->setMetaData({});
    mRecorder->setDelegate(this, this).ignore("a context is given");
    mRecorder->prepareToRecord().ignore("a new recorder is idle");
}

void KLWebcamRecorder::movieRecorderDidFinishPreparing(PXCustomMovieFileOutput *recorder)
{
    if (!mRecorder || recorder != mRecorder.get() || !mOutput)
        return;
    mRecorder->setMinFreeDiskSpace(kMinimumFreeSpace);
    mOutput->setCustomMovieFileOutput(mRecorder);
    mRecording = true;
    if (mScreenStart)
        mRecorder->startSessionAtTime(*mScreenStart);
}

// Each camera sample while recording moves both movies' boundaries to its time.
void KLWebcamRecorder::captureOutputDidGenerateSampleBuffer(QFCaptureOutput *, const QFSampleBufferRef &sample)
{
    if (!mRecording || !sample || !sample->isVideo())
        return;
    QPointer<KLWebcamRecorder> self(this);
    const platform::MediaTime time = sample->presentationTime;
    QMetaObject::invokeMethod(this, [self, time] {
        if (self)
            self->sampleTimeArrived(time);
    });
}

void KLWebcamRecorder::sampleTimeArrived(const platform::MediaTime &time)
{
    if (!mRecording || !mRecorder)
        return;
    mRecorder->setStartTime(time);
    if (mDelegate)
        mDelegate->externalRecorderDidStartSessionAtTime(qint64(std::llround(time.seconds() * 1e9)));
}

// A start earlier than the first picture's: the first picture covers the
// time from there. Kept until the recorder has prepared, as preparing
// starts its times afresh.
void KLWebcamRecorder::startSessionAtTime(qint64 time)
{
    if (!mRecorder)
        return;
    mScreenStart = platform::MediaTime(time, kQFSampleTimescale);
    if (mRecording)
        mRecorder->startSessionAtTime(*mScreenStart);
}

void KLWebcamRecorder::stopRecording()
{
    mRecording = false;
    if (!mRecorder) {
        finish({});
        return;
    }
    if (const platform::Error error = mRecorder->finishRecording(); !error.isNull())
        finish(error);
}

void KLWebcamRecorder::pauseRecording()
{
    if (mRecorder)
        mRecorder->pauseRecording();
}

void KLWebcamRecorder::resumeRecording()
{
    if (mRecorder)
        mRecorder->resumeRecording();
}

void KLWebcamRecorder::movieRecorderDidFailWithError(PXCustomMovieFileOutput *recorder, const platform::Error &error)
{
    if (recorder == mRecorder.get())
        finish(error);
}

void KLWebcamRecorder::movieRecorderDidFinishRecording(PXCustomMovieFileOutput *recorder)
{
    if (recorder == mRecorder.get())
        finish({});
}

void KLWebcamRecorder::movieRecorderDidTerminate(PXCustomMovieFileOutput *recorder)
{
    if (recorder == mRecorder.get())
        finish({});
}

void KLWebcamRecorder::captureSessionRunTimeError(const platform::Notification &notification)
{
    const platform::Error error = notification.userInfo.value(kQFCaptureSessionErrorKey).value<platform::Error>();
    qCWarning(lcRecording).noquote() << "the camera beside the recording stopped:" << error.localizedDescription();
    if (mRecording && mDelegate)
        mDelegate->externalRecorderDidInterrupt();
}

void KLWebcamRecorder::finish(const platform::Error &error)
{
    if (std::exchange(mFinished, true))
        return;
    mRecording = false;
    if (mOutput)
        mOutput->setCustomMovieFileOutput(nullptr);
    if (mDelegate)
        mDelegate->externalRecorderDidFinish(*this, mPath, error);
}

void KLWebcamRecorder::stopRunningCaptureSession()
{
    mRuntimeErrors.reset();
    if (mCaptureSession) {
        mCaptureSession->stopRunning();
        mCaptureSession->cleanup();
    }
    if (mOutput)
        mOutput->drain();
    mCaptureSession.reset();
    mOutput.reset();
    mVideoInput.reset();
    mAudioInput.reset();
}
