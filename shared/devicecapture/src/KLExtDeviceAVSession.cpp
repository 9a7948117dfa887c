/*
 * Runs a webcam capture on top of the base session: it builds the capture chain, puts a camera
 * and, where needed, a separate microphone into it, and tells the delegate that streaming has
 * started. The picture size is first read from the camera input's format and later corrected from
 * the data that arrives. Both paths compare with mVideoFrameSize, so the delegate hears only of a
 * size that differs from the last one.
 */
#include "shared/devicecapture/KLExtDeviceAVSession.h"

#include "shared/devicecapture/KLWebcamFormatRule.h"

#include "QFCaptureKit/QFCaptureDevice.h"
#include "QFCaptureKit/QFCaptureSession.h"

#include <QPointer>
#include <QTimer>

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
            // camera is a local copy, so the chosen format and rate count only once it is handed
            // back. If no format qualifies, the device stays as it was.
            setDevice(camera);
        }
    }
};

} // namespace

KLExtDeviceAVSession::KLExtDeviceAVSession()
{
    setKeepsRunTimeError(true);
}

KLExtDeviceAVSession::~KLExtDeviceAVSession()
{
    // endSession takes the capture down only when there is a streaming view; the second call
    // covers a capture started without one.
    endSession();
    stopRunningCaptureSession();
}

void KLExtDeviceAVSession::startCaptureSession()
{
    // The session must exist before the devices are set, because the device setters pass them on
    // only to an existing session, and the start uses it unchecked.
    createCaptureSession(kQFCaptureSessionPresetHigh);
    configureDevices();
    startCaptureSessionRunning();
    setVideoFrameSize();
    if (sessionDelegate())
        sessionDelegate()->didStartStreaming();
}

void KLExtDeviceAVSession::configureDevices()
{
    setVideoQFDevice(videoDevice() ? std::make_shared<KLWebcamCaptureDevice>(kQFMediaTypeVideo) : nullptr);
    setAudioQFDevice(usesSeparateMicrophone() ? std::make_shared<QFCaptureDevice>(kQFMediaTypeAudio) : nullptr);
}

void KLExtDeviceAVSession::endConfiguration()
{
    if (!captureSession())
        return;
    configureDevices();
    captureSession()->commitConfiguration();
    setVideoFrameSize();
    if (sessionDelegate())
        sessionDelegate()->didStartStreaming();
}

// Without a camera input the size stays the invalid default, so losing the camera is reported as a
// change too.
void KLExtDeviceAVSession::setVideoFrameSize()
{
    QSizeF size;
    if (videoQFDevice()) {
        if (const std::shared_ptr<QFCaptureDeviceInput> input = videoQFDevice()->input())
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
        if (!self || !self->captureDataOutput())
            return;
        const std::optional<QFFormatDescription> format = self->captureDataOutput()->videoFormatDescription();
        if (format && QSizeF(format->dimensions) != self->mVideoFrameSize) {
            self->mVideoFrameSize = format->dimensions;
            if (self->sessionDelegate())
                self->sessionDelegate()->didChangeVideoFrameSize();
        }
    });
}

// Exactly one answer: the photo, or none once the time limit has passed.
void KLExtDeviceAVSession::captureImage(std::function<void(const std::optional<QImage> &)> completion)
{
    // The timer and the capture each hold a copy of finish, so they share the flag through a
    // pointer; whichever comes second finds it true and is dropped.
    auto answered = std::make_shared<bool>(false);
    auto finish = [answered, completion = std::move(completion)](const std::optional<QImage> &image) {
        if (std::exchange(*answered, true))
            return;
        completion(image);
    };
    QTimer::singleShot(kPhotoTimeLimitMilliseconds, this, [finish] { finish(std::nullopt); });
    KLExtDeviceSession::captureImage(finish);
}

void KLExtDeviceAVSession::recordVideoToPath(const QString &path)
{
    // The base calls this step unconditionally, so it gets a function that does nothing instead of
    // an empty one.
    startRecordingToPath(path, [](PXCustomMovieFileOutput &) {});
}
