/*
 * Runs a capture whose output compresses the data, and records it with a writer told to expect
 * compressed samples; a recording can be paused and resumed. Devices are changed between
 * beginConfiguration and endConfiguration, which replaces just the ones that differ. Every video
 * sample leads to a check of the picture size, and a change reaches the delegate in two steps,
 * first that it will change and, after a delay, that it did.
 */
#include "shared/devicecapture/KLExtDeviceQFSession.h"

#include "QFCaptureKit/QFCaptureSession.h"

#include <QPointer>
#include <QTimer>

namespace {

// The output's codec: 0 keeps a muxed device's samples in its own format, 1 is H.264.
constexpr unsigned kDeviceFormatCodec = 0;
constexpr unsigned kH264Codec = 1;

} // namespace

KLExtDeviceQFSession::KLExtDeviceQFSession() = default;

KLExtDeviceQFSession::~KLExtDeviceQFSession()
{
    endSession();
    stopRunningCaptureSession();
}

void KLExtDeviceQFSession::startCaptureSession()
{
    createCaptureSession(kQFCaptureSessionPresetHigh);
    captureDataOutput()->setCompressData(true);
    // Without a video device the codec is H.264, as for a device that is not muxed.
    captureDataOutput()->setCodecType(videoDevice() && videoDevice()->hasMediaType(kQFMediaTypeMuxed) ? kDeviceFormatCodec
                                                                                                      : kH264Codec);
    setVideoQFDevice(std::make_shared<QFCaptureDevice>(kQFMediaTypeVideo));
    if (usesSeparateMicrophone())
        setAudioQFDevice(std::make_shared<QFCaptureDevice>(kQFMediaTypeAudio));
    startCaptureSessionRunning();
    if (sessionDelegate())
        sessionDelegate()->didStartStreaming();
}

void KLExtDeviceQFSession::beginConfiguration()
{
    if (captureSession())
        captureSession()->beginConfiguration();
}

void KLExtDeviceQFSession::endConfiguration()
{
    if (!captureSession())
        return;
    // A device that is still the chosen one keeps its capture object; a new object is made only
    // when the choice has changed.
    if (!videoQFDevice() || videoQFDevice()->device() != videoDevice())
        setVideoQFDevice(std::make_shared<QFCaptureDevice>(kQFMediaTypeVideo));
    // With no separate microphone in place this is decided anew each time, so one that has since
    // become usable, for instance by a granted permission, is picked up here.
    if (!audioQFDevice() || audioQFDevice()->device() != audioDevice())
        setAudioQFDevice(usesSeparateMicrophone() ? std::make_shared<QFCaptureDevice>(kQFMediaTypeAudio) : nullptr);
    captureSession()->commitConfiguration();
    if (sessionDelegate())
        sessionDelegate()->didStartStreaming();
}

void KLExtDeviceQFSession::recordVideoToPath(const QString &path)
{
    recordVideoToPath(path, {});
}

void KLExtDeviceQFSession::recordVideoToPath(const QString &path, const QVariantMap &settings)
{
    // The base runs this after making the writer and before adding its tracks. The settings are
    // captured by value, so the caller's map need not outlive the call.
    startRecordingToPath(path, [settings](PXCustomMovieFileOutput &writer) {
        writer.setCompressedData(true);
        writer.setCompressionSettings(settings);
    });
}

void KLExtDeviceQFSession::pauseRecording()
{
    if (movieFileOutput())
        movieFileOutput()->pauseRecording();
}

void KLExtDeviceQFSession::resumeRecording()
{
    if (movieFileOutput())
        movieFileOutput()->resumeRecording();
}

void KLExtDeviceQFSession::removePreviewOutput()
{
    if (captureDataOutput())
        captureDataOutput()->setPreviewOutput(nullptr);
}

void KLExtDeviceQFSession::stopRunningCaptureSession()
{
    // The base goes first, since it may still have a recording to stop. The chosen devices are
    // then forgotten, so a later start uses those set after this point.
    KLExtDeviceSession::stopRunningCaptureSession();
    setVideoDevice(std::nullopt);
    setAudioDevice(std::nullopt);
}

void KLExtDeviceQFSession::captureOutputDidGenerateDataDescription(QFCaptureOutput *)
{
    // The first size is taken as it is: nothing changed.
    QPointer<KLExtDeviceQFSession> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (!self || !self->captureDataOutput())
            return;
        if (const std::optional<QFFormatDescription> format = self->captureDataOutput()->videoFormatDescription())
            self->mVideoFrameSize = format->dimensions;
    });
}

void KLExtDeviceQFSession::captureOutputDidGenerateSampleBuffer(QFCaptureOutput *, const QFSampleBufferRef &sample)
{
    if (!sample || !sample->isVideo())
        return;
    QPointer<KLExtDeviceQFSession> self(this);
    // The sample only triggers the check; the size itself is read from the output's format, on
    // this object's thread.
    QMetaObject::invokeMethod(this, [self] {
        if (self)
            self->watchFrameSize();
    });
}

void KLExtDeviceQFSession::watchFrameSize()
{
    if (!captureDataOutput())
        return;
    const std::optional<QFFormatDescription> format = captureDataOutput()->videoFormatDescription();
    if (!format || QSizeF(format->dimensions) == mVideoFrameSize)
        return;
    // Stored before the delegate is told, so the next samples of the same size return early and
    // one change is announced once. When 1080 × 1920 becomes 1920 × 1080, the first sample seen
    // after it sends the will-change and starts the timer, and the following ones do nothing.
    mVideoFrameSize = format->dimensions;
    if (sessionDelegate())
        sessionDelegate()->willChangeVideoFrameSize();
    QPointer<KLExtDeviceQFSession> self(this);
    QTimer::singleShot(kFrameSizeChangeDelayMilliseconds, this, [self] {
        if (self && self->sessionDelegate())
            self->sessionDelegate()->didChangeVideoFrameSize();
    });
}
