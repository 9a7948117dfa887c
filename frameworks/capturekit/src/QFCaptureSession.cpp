#include "QFCaptureKit/QFCaptureSession.h"

#include "QFCaptureKit/PXCustomMovieFileOutput.h"
#include "QFCaptureKit/QFCaptureOutput.h"
#include "QFCaptureKit/QFMovieFileOutput.h"
#include "QFCaptureKit/QFStillImageOutput.h"

#include "platform/camera/Cameras.h"
#include "platform/sound/SoundServer.h"

using platform::Error;

namespace {

QFSampleBufferRef sampleOfFrame(const platform::CameraFrame &frame, double frameRate)
{
    auto sample = std::make_shared<QFSampleBuffer>();
    const QFFormatDescription::Codec codec = frame.pixelFormat == platform::CameraPixelFormat::Mjpeg
        ? QFFormatDescription::Codec::Jpeg
        : QFFormatDescription::Codec::H264;
    sample->format = { QFFormatDescription::MediaType::Video, frame.picture.size(), isCompressed(frame.pixelFormat), 0, 0, codec };
    sample->presentationTime = platform::MediaTime(frame.capturedAtNanoseconds, kQFSampleTimescale);
    sample->duration = platform::MediaTime::fromSeconds(frameRate > 0 ? 1.0 / frameRate : 1.0 / 30, kQFSampleTimescale);
    sample->picture = frame.picture;
    sample->compressedData = frame.compressed;
    sample->attachments = { { { kQFSampleAttachmentDependsOnOthers, !frame.keyFrame } } };
    return sample;
}

QFSampleBufferRef sampleOfSound(const platform::SoundBuffer &buffer, float volume)
{
    auto sample = std::make_shared<QFSampleBuffer>();
    sample->format = { QFFormatDescription::MediaType::Audio, {}, false, buffer.sampleRate, buffer.channels };
    sample->presentationTime = platform::MediaTime(buffer.capturedAtNanoseconds, kQFSampleTimescale);
    sample->duration = platform::MediaTime(buffer.frames(), buffer.sampleRate > 0 ? buffer.sampleRate : 1);
    sample->audio.assign(buffer.samples.begin(), buffer.samples.end());
    if (volume != 1.0f) {
        for (float &value : sample->audio)
            value *= volume;
    }
    return sample;
}

} // namespace

qint64 QFCaptureSession::runtimeErrorCodeOf(const Error &streamError)
{
    if (streamError.domain() == platform::kCameraErrorDomain) {
        switch (streamError.code()) {
        case platform::kCameraDisconnected:
        case platform::kCameraNotFound:
            return kQFDeviceDisconnectedErrorCode;
        case platform::kCameraBusy:
            return kQFDeviceInUseErrorCode;
        case platform::kCameraFormatRefused:
            return kQFFormatUnsupportedErrorCode;
        default:
            return kQFUnknownErrorCode;
        }
    }
    if (streamError.domain() == platform::kSoundServerErrorDomain) {
        switch (streamError.code()) {
        case platform::kSoundServerGone:
            return kQFMediaServicesResetErrorCode;
        case platform::kSoundServerNoSuchDevice:
            return kQFDeviceDisconnectedErrorCode;
        default:
            return kQFUnknownErrorCode;
        }
    }
    return kQFUnknownErrorCode;
}

Error QFCaptureSession::runtimeErrorOf(const Error &streamError)
{
    return Error(kQFCaptureErrorDomain, runtimeErrorCodeOf(streamError),
                 { { platform::kLocalizedDescriptionKey, streamError.localizedDescription() },
                   { platform::kUnderlyingErrorKey, QVariant::fromValue(streamError) } });
}

// The streams of a running session; their handlers run on the streams' threads.
struct QFCaptureSession::Streams
{
    std::unique_ptr<platform::CameraStream> camera;
    std::unique_ptr<platform::SoundCaptureStream> sound;
};

QFCaptureSession::QFCaptureSession() = default;

QFCaptureSession::~QFCaptureSession()
{
    stopRunning();
}

QString QFCaptureSession::presetName() const
{
    return mPresetName.isEmpty() ? kQFCaptureSessionPresetPhoto : mPresetName;
}

bool QFCaptureSession::canSetPreset(const QString &preset) const
{
    return preset == kQFCaptureSessionPresetPhoto || preset == kQFCaptureSessionPresetHigh
        || preset == kQFCaptureSessionPreset640x480;
}

void QFCaptureSession::setPreset(const QString &preset)
{
    mPresetName = preset;
    mPreset = preset;
}

void QFCaptureSession::configure()
{
    if (presetName() != mPreset && canSetPreset(presetName()))
        setPreset(presetName());
    addInputs();
}

void QFCaptureSession::addInputs()
{
    const std::shared_ptr<QFCaptureDeviceProtocol> video = mVideoDevice.lock();
    const std::shared_ptr<QFCaptureDeviceProtocol> audio = mAudioDevice.lock();
    const std::shared_ptr<QFCaptureDeviceInput> videoInput = video ? video->input() : nullptr;
    const std::shared_ptr<QFCaptureDeviceInput> audioInput = audio ? audio->input() : nullptr;
    const bool videoMuxed = videoInput && videoInput->isMuxed();
    const bool audioMuxed = audioInput && audioInput->isMuxed();
    if (videoMuxed && !audioMuxed) {
        addInput(audioInput);
        addInput(videoInput);
    } else {
        addInput(videoInput);
        addInput(audioInput);
    }
}

void QFCaptureSession::addInput(const std::shared_ptr<QFCaptureDeviceInput> &input)
{
    if (input && !mInputs.contains(input))
        mInputs.append(input);
}

void QFCaptureSession::commitConfiguration()
{
    mInputs.clear();
    if (mAudioDevice.lock())
        addInputs();
    else if (const std::shared_ptr<QFCaptureDeviceProtocol> video = mVideoDevice.lock())
        addInput(video->input());
    if (mRunning) {
        mStreams.reset();
        openStreams();
    }
}

void QFCaptureSession::cleanup()
{
    mInputs.clear();
    mCaptureOutput.reset();
    mStillOutput.reset();
    mMovieOutput.reset();
}

void QFCaptureSession::startRunning()
{
    if (mRunning)
        return;
    mRuntimeErrors = platform::NotificationCenter::defaultCenter().addObserver(
        kQFCaptureStreamRuntimeErrorNotification, [this](const platform::Notification &n) { forwardRuntimeError(n); });
    mRunning = true;
    openStreams();
}

void QFCaptureSession::stopRunning()
{
    mRuntimeErrors.reset();
    mStreams.reset();
    mRunning = false;
}

void QFCaptureSession::openStreams()
{
    mStreams = std::make_unique<Streams>();
    const std::weak_ptr<QFCaptureOutput> output = mCaptureOutput;
    const std::weak_ptr<QFStillImageOutput> still = mStillOutput;
    const std::weak_ptr<QFMovieFileOutput> movie = mMovieOutput;
    const auto failed = [this](const Error &error) {
        platform::NotificationCenter::defaultCenter().postOnMainThread(
            { kQFCaptureStreamRuntimeErrorNotification, this, { { kQFCaptureSessionErrorKey, QVariant::fromValue(runtimeErrorOf(error)) } } });
    };
    for (const std::shared_ptr<QFCaptureDeviceInput> &input : std::as_const(mInputs)) {
        if (input->isVideo() && !mStreams->camera) {
            const double rate = input->video.frameRate;
            platform::Result<std::unique_ptr<platform::CameraStream>> camera = platform::Cameras::shared().open(
                input->video,
                [output, still, movie, rate](const platform::CameraFrame &frame) {
                    const QFSampleBufferRef sample = sampleOfFrame(frame, rate);
                    if (const std::shared_ptr<QFStillImageOutput> photos = still.lock())
                        photos->didOutputSampleBuffer(sample);
                    if (const std::shared_ptr<QFMovieFileOutput> recording = movie.lock())
                        recording->didOutputSampleBuffer(sample);
                    if (const std::shared_ptr<QFCaptureOutput> samples = output.lock())
                        samples->captureOutputDidOutputSampleBuffer(sample);
                },
                failed);
            if (camera)
                mStreams->camera = std::move(camera).value();
            else
                failed(camera.error());
        } else if (!input->isVideo() && !mStreams->sound) {
            platform::Result<std::unique_ptr<platform::SoundCaptureStream>> sound = platform::SoundServer::shared().openCaptureStream(
                input->audio,
                [output, movie, volume = mVolume](const platform::SoundBuffer &buffer) {
                    const QFSampleBufferRef sample = sampleOfSound(buffer, *volume);
                    if (const std::shared_ptr<QFMovieFileOutput> recording = movie.lock())
                        recording->didOutputSampleBuffer(sample);
                    if (const std::shared_ptr<QFCaptureOutput> samples = output.lock())
                        samples->captureOutputDidOutputSampleBuffer(sample);
                },
                failed);
            if (sound)
                mStreams->sound = std::move(sound).value();
            else
                failed(sound.error());
        }
    }
}

void QFCaptureSession::forwardRuntimeError(const platform::Notification &notification)
{
    platform::NotificationCenter::defaultCenter().post(kQFCaptureSessionRuntimeErrorNotification, this,
                                                       notification.userInfo);
}
